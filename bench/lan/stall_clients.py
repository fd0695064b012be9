#!/usr/bin/env python3
"""Slow clients for the stall test: readers that take snapshots at about 200 KB/s each,
and half-open connections that send part of a request and then nothing."""
import socket
import sys
import threading
import time

port, token, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
readers, half_open, rate = 10, 500, 200 * 1024
deadline = time.monotonic() + seconds


def slow_reader():
    request = (f"GET /api/wifi/snapshot HTTP/1.1\r\nHost: x\r\n"
               f"Authorization: Bearer {token}\r\n\r\n").encode()
    while time.monotonic() < deadline:
        s = socket.socket()
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
        s.connect(("127.0.0.1", port))
        s.sendall(request)
        s.settimeout(10)
        try:
            while time.monotonic() < deadline:
                chunk = s.recv(rate // 10)
                if not chunk:
                    break
                time.sleep(len(chunk) / rate)
        except OSError:
            pass
        s.close()


def half_open_connections():
    # The server drops a silent connection after 5 s: open a fresh set every 4 s, from many
    # loopback addresses (it takes at most 32 connections from one address).
    while time.monotonic() < deadline:
        opened = []
        for i in range(half_open):
            s = socket.socket()
            try:
                s.bind((f"127.30.0.{i // 25 + 1}", 0))
                s.connect(("127.0.0.1", port))
                s.send(b"GET /api/wifi/info HT")
            except OSError:
                pass
            opened.append(s)
        time.sleep(min(4, max(0, deadline - time.monotonic())))
        for s in opened:
            s.close()


threads = [threading.Thread(target=slow_reader) for _ in range(readers)]
threads.append(threading.Thread(target=half_open_connections))
for t in threads:
    t.start()
for t in threads:
    t.join()
