#!/usr/bin/env python3
"""Pressure on the LAN server while `info` is measured: slow connections that trickle their
request head a line every two seconds (reopened whenever the server drops them), and slow
phones reading the snapshot at about 200 KB/s each (asking again once it is read). They come
from many loopback addresses, as from many machines.

usage: press_clients.py <port> <token> <seconds> <slow connections> <slow readers>"""
import resource
import selectors
import socket
import sys
import time

port, token = int(sys.argv[1]), sys.argv[2]
seconds, slow_count, reader_count = float(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
PER_ADDRESS = 25
TICK = 0.02
READ_PER_TICK = 4096  # 200 KB/s
TRICKLE_EVERY = 2.0

soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
wanted = slow_count + reader_count + 256
if soft < wanted:
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(wanted, hard), hard))

selector = selectors.DefaultSelector()
snapshot_request = (f"GET /api/wifi/snapshot HTTP/1.1\r\nHost: x\r\n"
                    f"Authorization: Bearer {token}\r\n\r\n").encode()


def open_connection(kind, index):
    group = 20 if kind == "slow" else 21
    source = f"127.{group}.{index // PER_ADDRESS // 250}.{index // PER_ADDRESS % 250 + 1}"
    s = socket.socket()
    if kind == "reader":
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
    s.bind((source, 0))
    try:
        s.connect(("127.0.0.1", port))
        s.sendall(b"GET /api/wifi/info HTTP/1.1\r\n" if kind == "slow" else snapshot_request)
    except OSError:
        pass
    s.setblocking(False)
    selector.register(s, selectors.EVENT_READ, (kind, index))
    return s


connections = {("slow", i): open_connection("slow", i) for i in range(slow_count)}
connections.update({("reader", i): open_connection("reader", i) for i in range(reader_count)})
reopened = 0
received = 0
deadline = time.monotonic() + seconds
next_trickle = time.monotonic() + TRICKLE_EVERY
while time.monotonic() < deadline:
    for key, _ in selector.select(timeout=TICK):
        kind, index = key.data
        if kind == "reader":
            continue  # read at their own pace below
        try:
            gone = key.fileobj.recv(4096) == b""
        except BlockingIOError:
            gone = False
        except OSError:
            gone = True
        if gone:
            selector.unregister(key.fileobj)
            key.fileobj.close()
            connections[(kind, index)] = open_connection(kind, index)
            reopened += 1
    for index in range(reader_count):
        s = connections[("reader", index)]
        try:
            chunk = s.recv(READ_PER_TICK)
            received += len(chunk)
            gone = chunk == b""
        except BlockingIOError:
            gone = False
        except OSError:
            gone = True
        if gone:
            selector.unregister(s)
            s.close()
            connections[("reader", index)] = open_connection("reader", index)
    if time.monotonic() >= next_trickle:
        next_trickle += TRICKLE_EVERY
        for index in range(slow_count):
            try:
                connections[("slow", index)].send(b"X-Lent: 1\r\n")
            except OSError:
                pass
    time.sleep(TICK)
print(f"press: {slow_count} slow connections ({reopened} reopened), {reader_count} slow "
      f"readers ({received / seconds / reader_count / 1024:.0f} KiB/s each)", file=sys.stderr)
