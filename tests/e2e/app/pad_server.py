#!/usr/bin/env python3
"""A stand-in for the product site's PAD feed, over HTTPS on loopback.

    pad_server.py --cert CERT --key KEY (--body FILE [--no-length] | --silent)

Prints "port N" once it listens. --body answers every GET with the file;
--no-length leaves out Content-Length, so that only the bytes tell the size;
--silent takes connections and never answers, not even the TLS handshake.
"""
import argparse
import http.server
import socket
import ssl
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--body")
    parser.add_argument("--no-length", action="store_true")
    parser.add_argument("--silent", action="store_true")
    args = parser.parse_args()

    if args.silent:
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(8)
        print("port", listener.getsockname()[1], flush=True)
        held = []
        while True:
            connection, _ = listener.accept()
            held.append(connection)  # open, unread, unanswered

    with open(args.body, "rb") as f:
        body = f.read()

    class Feed(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            if not args.no_length:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                # In pieces, as a slow site would: the reader may stop early.
                for start in range(0, len(body), 65536):
                    self.wfile.write(body[start:start + 65536])
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

        def log_message(self, *_):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Feed)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
