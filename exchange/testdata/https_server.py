#!/usr/bin/python3
"""A loopback HTTPS server for the web client tests.

usage: https_server.py CERT KEY ROUTES LOG

Listens on 127.0.0.1 at a free port, which it prints on the first line of its output. Each
GET appends its request path to LOG, then gets the reply of the first route of ROUTES (a JSON
list, read again at every request) whose "match" text occurs in the path:
  {"match": "...", "status": 200, "body": "..."}   that status and body
  {"match": "...", "hang": true}                   no reply at all (a silent server)
A path that no route matches gets 404 with an empty body.
"""
import http.server
import json
import ssl
import sys
import time


def main():
    cert, key, routes_path, log_path = sys.argv[1:5]

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            with open(log_path, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            with open(routes_path, encoding="utf-8") as f:
                routes = json.load(f)
            route = next((r for r in routes if r["match"] in self.path), None)
            if route is not None and route.get("hang"):
                time.sleep(60)
                return
            status = route.get("status", 200) if route else 404
            body = route.get("body", "").encode("utf-8") if route else b""
            self.send_response(status)
            self.send_header("Content-Type", "application/json; charset=UTF-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        daemon_threads = True

        def handle_error(self, request, client_address):
            pass  # a client that refuses the certificate is one of the cases

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    # The handshake runs in the request's thread, so a client that refuses the certificate
    # holds up no one.
    server.socket = context.wrap_socket(server.socket, server_side=True,
                                        do_handshake_on_connect=False)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
