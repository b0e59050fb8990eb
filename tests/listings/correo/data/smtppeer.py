#!/usr/bin/python3
"""A mail server for the tests, on 127.0.0.1 only.

Prints "PORT <n>" once it listens, writes every message it accepts as mensaje-<n>.json into the
output folder (envelope, headers, body and attachments as Python's mail parser reads them) and
every login attempt as a line of logins.txt. It runs until it is killed.

  --starttls CERT KEY   offers STARTTLS and refuses a login before it
  --implicit CERT KEY   TLS from the first byte
  --login USER PASS     accepts this login and no other (on a plain link without --starttls
                        the login is offered in clear)
  --drop                takes the message's first bytes and hangs up before its end
  --quiet-after-accept  takes the message, accepts it (250) and then answers nothing more (the
                        goodbye hangs); writes "aceptado-<n>" into the output folder
  --quiet-before-accept takes the whole message and never answers it
  --no-greeting         takes the connection and never says a word
  --quiet-at-data       answers up to the recipients, then never answers the DATA command
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    p.add_argument("--starttls", nargs=2)
    p.add_argument("--implicit", nargs=2)
    p.add_argument("--login", nargs=2)
    p.add_argument("--drop", action="store_true")
    p.add_argument("--quiet-after-accept", action="store_true")
    p.add_argument("--quiet-before-accept", action="store_true")
    p.add_argument("--no-greeting", action="store_true")
    p.add_argument("--quiet-at-data", action="store_true")
    return p.parse_args()


class Recorder:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=email.policy.default)
        headers = {}
        for name in msg.keys():
            headers[name.lower()] = str(msg[name])
        body = ""
        attachments = []
        for part in msg.walk():
            if part.is_multipart():
                continue
            if part.get_filename():
                attachments.append({
                    "name": part.get_filename(),
                    "type": part.get_content_type(),
                    "bytes": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
                })
            elif part.get_content_type() == "text/plain" and not body:
                body = part.get_content()
        data = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "content_type": msg.get_content_type(),
            "headers": headers,
            "body": body,
            "attachments": attachments,
            "tls": session.ssl is not None or server.transport.get_extra_info("sslcontext") is not None,
        }
        path = os.path.join(self.out, "mensaje-%d.json" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(data, f)
        os.rename(path + ".tmp", path)
        return "250 OK"


def make_authenticator(out, user, password):
    def authenticator(server, session, envelope, mechanism, auth_data):
        login = auth_data.login.decode("utf-8", "replace")
        good = auth_data.login == user.encode() and auth_data.password == password.encode()
        with open(os.path.join(out, "logins.txt"), "a", encoding="utf-8") as f:
            f.write("%s %s %s\n" % (mechanism, login, "ok" if good else "refused"))
        return AuthResult(success=good, handled=False)
    return authenticator


class Dropper(asyncio.Protocol):
    """Speaks just enough SMTP to be given a message, then hangs up in its middle."""

    def connection_made(self, transport):
        self.transport = transport
        self.buffer = b""
        self.in_data = False
        self.taken = 0
        transport.write(b"220 127.0.0.1 ESMTP\r\n")

    def data_received(self, data):
        if self.in_data:
            self.taken += len(data)
            if self.taken > 0:
                self.transport.close()
            return
        self.buffer += data
        while b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            verb = line[:4].upper()
            if verb == b"EHLO":
                self.transport.write(b"250-127.0.0.1\r\n250 8BITMIME\r\n")
            elif verb == b"DATA":
                self.transport.write(b"354 End data with <CR><LF>.<CR><LF>\r\n")
                self.in_data = True
                if self.buffer:
                    self.transport.close()
                return
            elif verb == b"QUIT":
                self.transport.write(b"221 Bye\r\n")
                self.transport.close()
            else:
                self.transport.write(b"250 OK\r\n")


class Quiet(asyncio.Protocol):
    """Takes a whole message, then goes quiet: after accepting it, or before."""
    accept = True
    out = "."
    count = 0

    def connection_made(self, transport):
        self.transport = transport
        self.buffer = b""
        self.in_data = False
        self.quiet = False
        transport.write(b"220 127.0.0.1 ESMTP\r\n")

    def data_received(self, data):
        if self.quiet:
            return
        self.buffer += data
        if self.in_data:
            if b"\r\n.\r\n" not in self.buffer:
                return
            self.quiet = True
            if Quiet.accept:
                Quiet.count += 1
                open(os.path.join(Quiet.out, "aceptado-%d" % Quiet.count), "w").close()
                self.transport.write(b"250 OK\r\n")
            return
        while b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            verb = line[:4].upper()
            if verb == b"EHLO":
                self.transport.write(b"250-127.0.0.1\r\n250 8BITMIME\r\n")
            elif verb == b"DATA":
                self.transport.write(b"354 End data with <CR><LF>.<CR><LF>\r\n")
                self.in_data = True
                self.buffer = b"\r\n" + self.buffer
                self.data_received(b"")
                return
            else:
                self.transport.write(b"250 OK\r\n")


class Mute(asyncio.Protocol):
    """Never greets, or goes quiet at the DATA command."""
    greet = False

    def connection_made(self, transport):
        self.transport = transport
        self.buffer = b""
        self.quiet = not Mute.greet
        if Mute.greet:
            transport.write(b"220 127.0.0.1 ESMTP\r\n")

    def data_received(self, data):
        if self.quiet:
            return
        self.buffer += data
        while b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            verb = line[:4].upper()
            if verb == b"EHLO":
                self.transport.write(b"250-127.0.0.1\r\n250 8BITMIME\r\n")
            elif verb == b"DATA":
                self.quiet = True
                return
            else:
                self.transport.write(b"250 OK\r\n")


def tls_context(cert, key):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    return ctx


async def main():
    args = parse_args()
    loop = asyncio.get_running_loop()
    if args.drop:
        server = await loop.create_server(Dropper, host="127.0.0.1", port=0)
    elif args.no_greeting or args.quiet_at_data:
        Mute.greet = args.quiet_at_data
        server = await loop.create_server(Mute, host="127.0.0.1", port=0)
    elif args.quiet_after_accept or args.quiet_before_accept:
        Quiet.accept = args.quiet_after_accept
        Quiet.out = args.out
        server = await loop.create_server(Quiet, host="127.0.0.1", port=0)
    else:
        recorder = Recorder(args.out)
        kwargs = {"hostname": "127.0.0.1"}
        if args.login:
            kwargs["authenticator"] = make_authenticator(args.out, *args.login)
            kwargs["auth_require_tls"] = bool(args.starttls)
        if args.starttls:
            kwargs["tls_context"] = tls_context(*args.starttls)
        server_ssl = tls_context(*args.implicit) if args.implicit else None
        server = await loop.create_server(lambda: SMTP(recorder, **kwargs),
                                          host="127.0.0.1", port=0, ssl=server_ssl)
    port = server.sockets[0].getsockname()[1]
    sys.stdout.write("PORT %d\n" % port)
    sys.stdout.flush()
    await server.serve_forever()


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
