#!/usr/bin/python3
"""A loopback HTTPS server for the web client tests.

usage: https_server.py CERT KEY ROUTES LOG

Listens on 127.0.0.1 at a free port, which it prints on the first line of its output. Each
GET appends its request path to LOG, then gets the reply of the first route of ROUTES (a JSON
list, read again at every request) whose "match" text occurs in the path:
  {"match": "...", "status": 200, "body": "..."}   that status and body
  {"match": "...", "hang": true}                   no reply at all (a silent server)
  {"match": "...", "endless": true}                a 200 reply without length whose body never
                                                   ends (64 kB at a time)
  {"match": "...", "drip": SECONDS}                a 200 reply that sends "{" then one blank a
                                                   second, never ending
  {"match": "...", "length": N, "body": "..."}     the body under an announced length of N
  {"match": "...", "delay": SECONDS, ...}          the route's reply, SECONDS late
A path that no route matches gets 404 with an empty body. Endless replies stop by themselves
after a minute, or when the client goes.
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
            if route is not None and (route.get("endless") or route.get("drip")):
                self.send_response(200)
                self.send_header("Content-Type", "application/json; charset=UTF-8")
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                chunk = b"{" + b" " * 65535
                end = time.monotonic() + 60
                try:
                    while time.monotonic() < end:
                        if route.get("drip"):
                            self.wfile.write(chunk[:1])
                            self.wfile.flush()
                            chunk = chunk[1:] or b" "
                            time.sleep(route["drip"])
                        else:
                            self.wfile.write(chunk)
                except OSError:
                    pass
                return
            if route is not None and route.get("delay"):
                time.sleep(route["delay"])
            status = route.get("status", 200) if route else 404
            body = route.get("body", "").encode("utf-8") if route else b""
            self.send_response(status)
            self.send_header("Content-Type", "application/json; charset=UTF-8")
            length = route.get("length", len(body)) if route else len(body)
            self.send_header("Content-Length", str(length))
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
