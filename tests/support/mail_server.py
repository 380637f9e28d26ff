#!/usr/bin/env python3
"""A mail server for the mail tests, on 127.0.0.1 at a free port it prints as "PORT <n>".

  mail_server.py OUT_DIR smtp [--cert CERT --key KEY] [--login USER:PASSWORD]
      aiosmtpd; with a certificate it offers STARTTLS and takes nothing before it; with a login
      it asks for that one. Each mail it takes becomes OUT_DIR/<n>.json.
  mail_server.py OUT_DIR garbage   answers every connection with lines that are not SMTP
  mail_server.py OUT_DIR silent    takes connections and never says a word
"""
import asyncio
import json
import pathlib
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Keep:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "content": envelope.content.decode("utf-8", "replace"),
            "login": login,
        }
        (self.out / f"{self.count}.json").write_text(json.dumps(record))
        return "250 OK"


def smtp_factory(out, args):
    cert = key = login = None
    while args:
        flag, value, args = args[0], args[1], args[2:]
        if flag == "--cert":
            cert = value
        elif flag == "--key":
            key = value
        elif flag == "--login":
            login = value.encode().split(b":", 1)
    context = None
    if cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cert, key)

    def check(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and [auth_data.login, auth_data.password] == login
        return AuthResult(success=ok, handled=False, auth_data=auth_data)

    handler = Keep(out)
    return lambda: SMTP(
        handler,
        hostname="quorvik-test",
        tls_context=context,
        require_starttls=context is not None,
        authenticator=check if login else None,
        auth_required=login is not None,
        auth_require_tls=False,
    )


class Garbage(asyncio.Protocol):
    def connection_made(self, transport):
        transport.write(b"HELLO? \x00\xff this is no mail server\r\n999 what\r\n")


class Silent(asyncio.Protocol):
    pass


async def main():
    out = pathlib.Path(sys.argv[1])
    mode = sys.argv[2]
    factory = {"garbage": Garbage, "silent": Silent}.get(mode) or smtp_factory(out, sys.argv[3:])
    server = await asyncio.get_running_loop().create_server(factory, "127.0.0.1", 0)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await server.serve_forever()


asyncio.run(main())
