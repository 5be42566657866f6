#!/usr/bin/env python3
"""Writes reference.db and the files it holds (reference/), straight from
docs/archive-format.md and independently of the C++ writer, so that the reader is checked
against the documented format rather than against its own producer.

Run from this folder: python3 make_reference.py (needs python3-cryptography)."""
import os
import struct
import zlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

SIZE_MASK = 0x5A3C96E1
BYTE_MASK = 0xA7
TEXT_FILLER = b"V"


def repeated(text, length):
    text = text or TEXT_FILLER
    return bytes(text[k % len(text)] for k in range(length))


def encipher(plain, key_text, iv_text, selector, min_blocks):
    key = repeated(key_text, 32)[: (16, 24, 32)[selector]]
    iv = repeated(iv_text, 16)
    blocks = max(min_blocks, (len(plain) + 15) // 16)
    padded = plain + b"\0" * (blocks * 16 - len(plain))
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    return encryptor.update(padded) + encryptor.finalize()


def chunk(piece, key_text, iv_text, selector):
    return (encipher(piece, key_text, iv_text, selector, 0)
            + struct.pack("<I", len(piece) ^ SIZE_MASK) + bytes([selector ^ BYTE_MASK]))


def short(b):
    return bytes([len(b)]) + b


def enciphered_name(name, ordinal):
    body = encipher(name, str(ordinal).encode(), b"%08X" % ordinal, 1, 1)
    return short(body + bytes([len(name) ^ BYTE_MASK, 1]))


# (name, content, encrypted, selector); the password is empty.
members = [
    ("A0000.jpg", b"\xff\xd8 first member, shown when a name is missing \xff\xd9", True, 2),
    ("Znak_12.jpg", bytes(range(256)) * 40, True, 0),
    ("plain.txt", b"stored without a cipher\n" * 300, False, 0),
    ("Z\u0105b-\u017c\u00f3\u0142w.jpg", b"192-bit key" * 700, True, 1),
]
users = [(b"Kowalski", b"instruktor"), (b"", b"pusty")]

password = b""
iv_text = str(zlib.crc32(password)).encode()
data = b""
directory = b""
for name, content, encrypted, selector in members:
    stream = zlib.compress(content, 9)
    crc = zlib.crc32(stream[:4096])
    if encrypted:
        stored = b"".join(chunk(stream[i:i + 1047552], password, iv_text, selector)
                          for i in range(0, len(stream), 1047552))
    else:
        stored = stream
    directory += short(name.encode("cp1250"))
    directory += struct.pack("<iiiiiBI", len(content), len(data), len(stored), 0, 0,
                             1 if encrypted else 0, crc)
    data += stored
    with open(os.path.join("reference", name), "wb") as f:
        f.write(content)

out = short(b"QUERNO.2") + struct.pack("<iiiBi", len(directory), 0, len(members), 1, len(users))
for i, (name, extra) in enumerate(users):
    out += enciphered_name(name, i) + short(extra)
out += zlib.compress(directory) + data
with open("reference.db", "wb") as f:
    f.write(out)
