"""A real FTP server (pyftpdlib) for the upload client's tests.

Usage: ftp_server.py <home folder> <user> <password> [<bytes per second>]

Listens on 127.0.0.1 port 0, prints "PORT <n>" first, and lets the user log in with the password
and read and write in the home folder. With a rate, it reads uploads no faster than that.
"""

import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    home, user, password = sys.argv[1:4]
    authorizer.add_user(user, password, home, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # answer a failed login at once
    if len(sys.argv) > 4:
        ThrottledDTPHandler.read_limit = int(sys.argv[4])
        handler.dtp_handler = ThrottledDTPHandler
    server = FTPServer(("127.0.0.1", 0), handler)
    print(f"PORT {server.socket.getsockname()[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
