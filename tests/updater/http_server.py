"""A test HTTP server: serves the files of a folder and answers in good and bad ways by path.

Usage: http_server.py FOLDER REQUEST_LOG [--silent | --unaccepting] [--rate BYTES_PER_SECOND]
                      [--dribble NAME]

Listens on 127.0.0.1 on a port the system chooses and prints "PORT <n>" first. Every request
it reads is appended, byte for byte, to REQUEST_LOG before it answers.

The first path segment chooses the answer ("<file>" is a path below FOLDER):
  /file/<file>            the file with Content-Length
  /toend/<file>           the file without a length, ended by closing the connection
  /chunked/<file>         the file in chunks of several sizes, with extensions and trailers
  /short/<file>           Content-Length of the whole file, half of it, then closes
  /shortchunked/<file>    chunks of half the file, then closes before the last chunk
  /stallbody/<file>       Content-Length of the whole file, half of it, then nothing more
  /status/<code>          that status with a short body
  /redirect/<code>/<file> that status with Location: /file/<file>
  /interim/<file>         "100 Continue", then as /file/
  /stall                  reads the request and never answers
  /endlessheaders         a status line, then header lines without end
  /longline               a status line, then one header line of 10 MB
  /nothttp                an HTML page without a status line
  /hugelength             Content-Length: 2^63
  /chunkoverflow          chunked, with a chunk size of 2^64
  /endless                200 without a length, then a body without end
  /endlesschunked         chunked, with chunks without end
  /garbage                1 MB of random bytes, then closes
  any other path          the file at that path below FOLDER with Content-Length, as an update
                          server serves its folder (404 when there is none)
--silent: accepts connections, reads them, never writes a byte.
--unaccepting: listens with a full backlog and never accepts, so connecting never completes.
--rate: the files of "any other path" are sent at about that many bytes per second.
--dribble: a path ending in "/NAME" is answered 200 without a length, then one byte every tenth
  of a second without end: never idle long enough for a time-out between bytes.
"""

import os
import random
import socket
import sys
import threading
import time
import urllib.parse

MAX_REQUEST = 64 * 1024
BLOCK = 64 * 1024
CHUNK_SIZES = [1, 2, 3, 10, 255, 4096, 65536, 100000]

log_lock = threading.Lock()
rate = None
dribble = None


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        piece = conn.recv(4096)
        if not piece or len(data) > MAX_REQUEST:
            return None
        data += piece
    return data[: data.index(b"\r\n\r\n") + 4]


def drain(conn):
    while conn.recv(BLOCK):
        pass


def file_bytes(root, rel):
    rel = urllib.parse.unquote(rel.split("?", 1)[0])
    path = os.path.realpath(os.path.join(root, rel))
    if not path.startswith(os.path.realpath(root) + os.sep) or not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def send_head(conn, status, headers):
    lines = [status] + headers
    conn.sendall(("\r\n".join(lines) + "\r\n\r\n").encode("latin-1"))


def send_chunked(conn, body, sizes, finish):
    pos = 0
    index = 0
    while pos < len(body):
        size = min(sizes[index % len(sizes)], len(body) - pos)
        size_text = "%x" % size if index % 2 == 0 else "%X" % size
        extension = ';name=value;q="a;b"' if index % 3 == 1 else ""
        conn.sendall(size_text.encode() + extension.encode() + b"\r\n" + body[pos : pos + size] + b"\r\n")
        pos += size
        index += 1
    if finish:
        conn.sendall(b"0;last\r\nX-Trailer: eins\r\nX-Other: zwei\r\n\r\n")


def send_at_rate(conn, body):
    if rate is None:
        conn.sendall(body)
        return
    step = 0.02
    block = max(1, int(rate * step))
    for pos in range(0, len(body), block):
        conn.sendall(body[pos : pos + block])
        time.sleep(step)


def send_forever(conn, block):
    while True:
        conn.sendall(block)


def answer(conn, root, path):
    parts = path.lstrip("/").split("/", 1)
    mode = parts[0]
    rest = parts[1] if len(parts) > 1 else ""
    if mode in ("file", "toend", "chunked", "short", "shortchunked", "stallbody", "interim"):
        body = file_bytes(root, rest)
        if body is None:
            send_head(conn, "HTTP/1.1 404 Not Found", ["Content-Length: 9"])
            conn.sendall(b"not found")
            return
        if mode == "file":
            send_head(conn, "HTTP/1.1 200 OK", ["Content-Length: %d" % len(body)])
            conn.sendall(body)
        elif mode == "interim":
            conn.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
            send_head(conn, "HTTP/1.1 200 OK", ["Content-Length: %d" % len(body)])
            conn.sendall(body)
        elif mode == "toend":
            send_head(conn, "HTTP/1.0 200 OK", ["Content-Type: application/octet-stream"])
            conn.sendall(body)
        elif mode == "chunked":
            send_head(conn, "HTTP/1.1 200 OK", ["Transfer-Encoding: chunked", "Trailer: X-Trailer"])
            send_chunked(conn, body, CHUNK_SIZES, True)
        elif mode == "short":
            send_head(conn, "HTTP/1.1 200 OK", ["Content-Length: %d" % len(body)])
            conn.sendall(body[: len(body) // 2])
        elif mode == "shortchunked":
            send_head(conn, "HTTP/1.1 200 OK", ["Transfer-Encoding: chunked"])
            send_chunked(conn, body[: len(body) // 2], CHUNK_SIZES, False)
        elif mode == "stallbody":
            send_head(conn, "HTTP/1.1 200 OK", ["Content-Length: %d" % len(body)])
            conn.sendall(body[: len(body) // 2])
            drain(conn)
    elif mode == "status":
        send_head(conn, "HTTP/1.1 %s Status" % rest, ["Content-Length: 6"])
        conn.sendall(b"status")
    elif mode == "redirect":
        code, target = rest.split("/", 1)
        send_head(conn, "HTTP/1.1 %s Moved" % code, ["Location: /file/" + target, "Content-Length: 0"])
    elif mode == "stall":
        drain(conn)
    elif mode == "endlessheaders":
        conn.sendall(b"HTTP/1.1 200 OK\r\n")
        number = 0
        while True:
            conn.sendall(b"X-Filler-%d: %s\r\n" % (number, b"f" * 100))
            number += 1
    elif mode == "longline":
        conn.sendall(b"HTTP/1.1 200 OK\r\nX-Long: ")
        conn.sendall(b"l" * (10 * 1024 * 1024))
        conn.sendall(b"\r\nContent-Length: 0\r\n\r\n")
    elif mode == "nothttp":
        conn.sendall(b"<html><body>Hallo</body></html>\r\n")
    elif mode == "hugelength":
        send_head(conn, "HTTP/1.1 200 OK", ["Content-Length: 9223372036854775808"])
        send_forever(conn, b"h" * BLOCK)
    elif mode == "chunkoverflow":
        send_head(conn, "HTTP/1.1 200 OK", ["Transfer-Encoding: chunked"])
        conn.sendall(b"10000000000000000\r\n")
        send_forever(conn, b"c" * BLOCK)
    elif mode == "endless":
        send_head(conn, "HTTP/1.1 200 OK", [])
        send_forever(conn, b"e" * BLOCK)
    elif mode == "endlesschunked":
        send_head(conn, "HTTP/1.1 200 OK", ["Transfer-Encoding: chunked"])
        send_forever(conn, b"4000\r\n" + b"k" * 0x4000 + b"\r\n")
    elif mode == "garbage":
        conn.sendall(random.Random(7).randbytes(1024 * 1024))
    elif dribble is not None and path.endswith("/" + dribble):
        send_head(conn, "HTTP/1.1 200 OK", [])
        while True:
            conn.sendall(b".")
            time.sleep(0.1)
    else:
        body = file_bytes(root, path.lstrip("/"))
        if body is None:
            send_head(conn, "HTTP/1.1 404 Not Found", ["Content-Length: 9"])
            conn.sendall(b"not found")
            return
        send_head(conn, "HTTP/1.1 200 OK", ["Content-Length: %d" % len(body)])
        send_at_rate(conn, body)


def serve(conn, root, log_path, silent):
    try:
        with conn:
            if silent:
                drain(conn)
                return
            request = read_request(conn)
            if request is None:
                return
            with log_lock, open(log_path, "ab") as log:
                log.write(request)
            target = request.split(b" ", 2)[1].decode("latin-1")
            answer(conn, root, target)
    except OSError:
        pass  # the client went away; that is the point of most of these answers


def main():
    global rate, dribble
    root, log_path = sys.argv[1], sys.argv[2]
    flags = sys.argv[3:]
    if "--rate" in flags:
        rate = int(flags[flags.index("--rate") + 1])
    if "--dribble" in flags:
        dribble = flags[flags.index("--dribble") + 1]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    port = listener.getsockname()[1]
    if "--unaccepting" in flags:
        # Linux queues backlog + 1 connections; further handshakes are left unanswered.
        listener.listen(0)
        fillers = []
        for _ in range(3):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.setblocking(False)
            filler.connect_ex(("127.0.0.1", port))
            fillers.append(filler)
        time.sleep(0.2)
        print("PORT %d" % port, flush=True)
        while True:
            time.sleep(3600)
    listener.listen(64)
    print("PORT %d" % port, flush=True)
    silent = "--silent" in flags
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, root, log_path, silent), daemon=True).start()


if __name__ == "__main__":
    main()
