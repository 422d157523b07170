"""An FTP server that plays one behaviour a real server will not, for the upload client's tests.

Usage: scripted_ftp_server.py <behaviour> <folder>

Listens on 127.0.0.1 port 0 and prints "PORT <n>" first. Every control line it receives is
appended, with its line end, to <folder>/commands.log before it answers, so tests can compare the
exact bytes sent. The data of a STOR goes to <folder>/received.bin and the address the data
connection came from to <folder>/data_peer.txt. ABOR and DELE are answered as done;
"refuse-dele" refuses DELE and takes the data as slowly as "throttle-data", and so does
"abor-alone", which leaves a reset transfer unanswered and answers ABOR alone. A behaviour
"slow-<step>" answers that step (greeting, user, pass, type, pasv, stor) only after
SLOW_SECONDS.
"""

import os
import socket
import struct
import sys
import threading
import time

SLOW_STEPS = ["greeting", "user", "pass", "type", "pasv", "stor"]
BEHAVIOURS = {
    "normal", "multiline", "alternate-codes", "user230", "refuse-type", "refuse-pasv",
    "garbled-pasv", "split-pasv", "pasv-elsewhere", "refuse-stor", "silent-stor", "drop-data",
    "stall-data", "throttle-data", "final-451", "final-552", "final-closed", "final-silent",
    "refuse-dele", "abor-alone", "silent", "long-line", "endless", "garbage", "full-backlog",
} | {"slow-" + step for step in SLOW_STEPS}
SLOW_SECONDS = 3


def multiline(code, text):
    return f"{code}-{text}\r\n second line\r\n{code}0 not the end\r\n{code} end\r\n"


class Session:
    def __init__(self, conn, behaviour, folder):
        self.conn = conn
        self.behaviour = behaviour
        self.folder = folder
        self.buffer = b""
        self.data_listener = None

    def reply(self, code, text):
        if self.behaviour == "multiline":
            self.conn.sendall(multiline(code, text).encode())
        else:
            self.conn.sendall(f"{code} {text}\r\n".encode())

    def read_line(self):
        while b"\n" not in self.buffer:
            chunk = self.conn.recv(4096)
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        line += b"\n"
        with open(os.path.join(self.folder, "commands.log"), "ab") as log:
            log.write(line)
        return line.rstrip(b"\r\n").decode("latin-1")

    def run(self):
        if self.greet():
            while self.serve_command():
                pass
        self.conn.close()

    def greet(self):
        b = self.behaviour
        if b == "slow-greeting":
            time.sleep(SLOW_SECONDS)
        if b == "silent":
            time.sleep(3600)
        elif b == "long-line":
            # Then silence: a client without a line limit would wait for the USER reply.
            self.conn.sendall(b"220 " + b"x" * (10 * 1024 * 1024) + b"\r\n")
            time.sleep(3600)
        elif b == "endless":
            self.conn.sendall(b"220-Welcome\r\n")
            while True:
                self.conn.sendall(b" and more\r\n" * 64)
        elif b == "garbage":
            while True:
                self.conn.sendall(os.urandom(4096))
        self.reply(220, "Welcome")
        return True

    def serve_command(self):
        line = self.read_line()
        if line is None:
            return False
        verb = line.split(" ", 1)[0].upper()
        b = self.behaviour
        if b == "slow-" + verb.lower():
            time.sleep(SLOW_SECONDS)
        if verb == "USER":
            if b == "user230":
                self.reply(230, "Logged in")
            else:
                self.reply(331, "Password")
        elif verb == "PASS":
            self.reply(230, "Logged in")
        elif verb == "TYPE":
            if b == "refuse-type":
                self.reply(504, "Not that type")
            else:
                self.reply(200, "Binary")
        elif verb == "PASV":
            self.passive()
        elif verb == "STOR":
            return self.store()
        elif verb == "ABOR":
            if b == "abor-alone":
                self.reply(225, "ABOR command successful; data channel closed")
            else:
                self.reply(226, "Abort successful")
        elif verb == "DELE":
            if b == "refuse-dele":
                self.reply(550, "Not allowed")
            else:
                self.reply(250, "Deleted")
        else:
            self.reply(502, "Unknown")
        return True

    def passive(self):
        b = self.behaviour
        if b == "refuse-pasv":
            self.reply(502, "No passive mode")
            return
        self.data_listener = socket.socket()
        self.data_listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        self.data_listener.bind(("127.0.0.1", 0))
        self.data_listener.listen(1)
        port = self.data_listener.getsockname()[1]
        host = "10,255,255,1" if b == "pasv-elsewhere" else "127,0,0,1"
        if b == "garbled-pasv":
            self.reply(227, f"Entering Passive Mode ({host},300,{port % 256})")
        elif b == "split-pasv":
            # The last line repeats the code in front of the numbers.
            self.conn.sendall(f"227-Entering\r\n227 Entering Passive Mode ({host},"
                              f"{port // 256},{port % 256})\r\n".encode())
        else:
            self.reply(227, f"Entering Passive Mode ({host},{port // 256},{port % 256})")

    def store(self):
        b = self.behaviour
        if b == "refuse-stor":
            self.reply(553, "Not allowed")
            return True
        if b == "silent-stor":
            time.sleep(3600)
        self.reply(125 if b == "alternate-codes" else 150, "Go ahead")
        self.data_listener.settimeout(10)
        data, peer = self.data_listener.accept()
        with open(os.path.join(self.folder, "data_peer.txt"), "w") as out:
            out.write(peer[0])
        received, reset = self.receive(data)
        with open(os.path.join(self.folder, "received.bin"), "wb") as out:
            out.write(received)
        if b == "drop-data":
            # Linger 0: the close resets the connection instead of ending it in order.
            data.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            data.close()
            self.reply(426, "Connection closed; transfer aborted")
            return True
        data.close()
        if reset and b == "abor-alone":
            return True
        if reset:
            self.reply(426, "Connection reset; transfer aborted")
            return True
        if b == "final-silent":
            time.sleep(3600)
        if b == "final-closed":
            return False
        final = {"final-451": (451, "Local error"), "final-552": (552, "Quota exceeded"),
                 "alternate-codes": (250, "Done")}.get(b, (226, "Transfer complete"))
        self.reply(*final)
        return True

    def receive(self, data):
        """The bytes received, and whether the client reset the connection."""
        b = self.behaviour
        if b == "stall-data":
            time.sleep(3600)
        received = b""
        while True:
            if b == "drop-data" and len(received) >= 8192:
                return received, False
            throttled = b in ("throttle-data", "refuse-dele", "abor-alone")
            try:
                chunk = data.recv(1024 if throttled else 65536)
            except ConnectionResetError:
                return received, True
            if not chunk:
                return received, False
            received += chunk
            if throttled:
                time.sleep(0.02)


def fill_backlog(listener, port):
    # With a backlog of 0 the queue holds one connection; later handshakes go unanswered.
    fillers = []
    for _ in range(3):
        filler = socket.socket()
        filler.setblocking(False)
        try:
            filler.connect(("127.0.0.1", port))
        except BlockingIOError:
            pass
        fillers.append(filler)
    return fillers


def main():
    behaviour, folder = sys.argv[1], sys.argv[2]
    if behaviour not in BEHAVIOURS:
        sys.exit(f"unknown behaviour {behaviour}")
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    port = listener.getsockname()[1]
    if behaviour == "full-backlog":
        listener.listen(0)
        fillers = fill_backlog(listener, port)
        print(f"PORT {port}", flush=True)
        while fillers:  # held open for as long as the server runs
            time.sleep(3600)
    listener.listen(8)
    print(f"PORT {port}", flush=True)
    while True:
        conn, _ = listener.accept()
        session = Session(conn, behaviour, folder)
        threading.Thread(target=run_quietly, args=(session,), daemon=True).start()


def run_quietly(session):
    # A client that gives up midway ends its session; that is no error of the server.
    try:
        session.run()
    except OSError:
        pass


if __name__ == "__main__":
    main()
