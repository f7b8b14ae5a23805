#!/usr/bin/env python3
"""Storage double for the account tests.

Speaks the subset of the storage REST interface the game uses -- upload with
POST /v0/b/BUCKET/o?name=PATH and download with GET /v0/b/BUCKET/o/PATH?alt=media --
and checks every caller's ID token with the Authentication emulator's accounts:lookup:
a missing or bad token is 401, a path "userdata/UID/..." of another user is 403,
nothing stored is 404. Objects are files under --root, so a test can read them.
GET /_double/health answers 200 once the double listens.
"""
import argparse
import json
import os
import sys
import urllib.error
import urllib.parse
import urllib.request
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_UPLOAD = 16 << 20


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--auth", required=True, help="base address of the Authentication emulator")
    p.add_argument("--root", required=True, help="folder that holds the stored objects")
    return p.parse_args()


ARGS = parse_args()


def user_of(token):
    """The user id behind an ID token, or None."""
    url = ARGS.auth + "/identitytoolkit.googleapis.com/v1/accounts:lookup?key=double"
    body = json.dumps({"idToken": token}).encode()
    req = urllib.request.Request(url, data=body, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(req, timeout=10) as answer:
            users = json.load(answer).get("users") or []
            return users[0].get("localId") if users else None
    except (urllib.error.URLError, ValueError, OSError):
        return None


def object_file(bucket, name):
    parts = name.split("/")
    if not bucket or any(p in ("", ".", "..") for p in parts) or "/" in bucket or bucket in (".", ".."):
        return None
    return os.path.join(ARGS.root, bucket, *parts)


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stderr.write("storage double: " + (fmt % args) + "\n")

    def answer(self, status, payload, content_type="application/json"):
        data = payload if isinstance(payload, bytes) else json.dumps(payload).encode()
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def error(self, status, message):
        self.answer(status, {"error": {"code": status, "message": message}})

    def allowed(self, name):
        """Checks the caller; answers the refusal itself and returns False when it is refused."""
        auth = self.headers.get("Authorization", "")
        if not auth.startswith("Firebase "):
            self.error(401, "Missing authorization.")
            return False
        uid = user_of(auth[len("Firebase "):])
        if uid is None:
            self.error(401, "Invalid token.")
            return False
        parts = name.split("/")
        if len(parts) < 3 or parts[0] != "userdata" or parts[1] != uid:
            self.error(403, "Permission denied.")
            return False
        return True

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/_double/health":
            return self.answer(200, {"ok": True})
        segments = url.path.split("/")
        # "", "v0", "b", BUCKET, "o", NAME
        if len(segments) != 6 or segments[1:3] != ["v0", "b"] or segments[4] != "o":
            return self.error(404, "Not Found.")
        bucket = urllib.parse.unquote(segments[3])
        name = urllib.parse.unquote(segments[5])
        if urllib.parse.parse_qs(url.query).get("alt") != ["media"]:
            return self.error(400, "Only media downloads are served here.")
        if not self.allowed(name):
            return None
        path = object_file(bucket, name)
        if path is None or not os.path.isfile(path):
            return self.error(404, "Not Found.")
        with open(path, "rb") as f:
            return self.answer(200, f.read(), "application/octet-stream")

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        segments = url.path.split("/")
        length = int(self.headers.get("Content-Length") or 0)
        if length > MAX_UPLOAD:
            return self.error(413, "Too large.")
        body = self.rfile.read(length)
        if len(segments) != 5 or segments[1:3] != ["v0", "b"] or segments[4] != "o":
            return self.error(404, "Not Found.")
        bucket = urllib.parse.unquote(segments[3])
        names = urllib.parse.parse_qs(url.query).get("name") or []
        if len(names) != 1:
            return self.error(400, "An upload names one object.")
        name = names[0]
        if not self.allowed(name):
            return None
        path = object_file(bucket, name)
        if path is None:
            return self.error(400, "Bad object name.")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".part", "wb") as f:
            f.write(body)
        os.replace(path + ".part", path)
        return self.answer(200, {"name": name, "bucket": bucket, "size": str(len(body))})


def main():
    os.makedirs(ARGS.root, exist_ok=True)
    server = ThreadingHTTPServer(("127.0.0.1", ARGS.port), Handler)
    server.daemon_threads = True
    server.serve_forever()


if __name__ == "__main__":
    main()
