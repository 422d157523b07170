"""A real FTP server (pyftpdlib) for the upload client's tests.

Usage: ftp_server.py <home folder>

Listens on 127.0.0.1 port 0, prints "PORT <n>" first, and lets the user lum72d8 with the
password Tb4nYe2v read and write in the home folder.
"""

import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user("lum72d8", "Tb4nYe2v", sys.argv[1], perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # answer a failed login at once
    server = FTPServer(("127.0.0.1", 0), handler)
    print(f"PORT {server.socket.getsockname()[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
