"""Reads an encrypted backup file on its own, from its documented layout only.

Usage: read_backup.py FILE PASSPHRASE

Prints one JSON object: the envelope's header fields, whether the file is laid out as
documented (UTF-8 without byte-order mark, two-space indentation, compact plaintext), the
number of records of each module table, every record id and the church's name.
"""

import json
import sys

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

TABLES = [
    "fideles_eglise",
    "cultes_evenements",
    "dimes_offrandes",
    "materiel_eglise",
    "caisse_eglise",
]


def main() -> None:
    path, passphrase = sys.argv[1], sys.argv[2]
    raw = open(path, "rb").read()
    text = raw.decode("utf-8")
    envelope = json.loads(text)

    salt = bytes(envelope["sel"])
    iv = bytes(envelope["iv"])
    sealed = bytes(envelope["donnees"])
    rounds = envelope.get("iterations") or 600000
    key = PBKDF2HMAC(
        algorithm=hashes.SHA256(), length=32, salt=salt, iterations=rounds
    ).derive(passphrase.encode("utf-8"))
    plaintext = AESGCM(key).decrypt(iv, sealed, None)
    content = json.loads(plaintext.decode("utf-8"))

    report = {
        "entete": [list(envelope.keys()), envelope["version"], envelope["algorithme"],
                   envelope["kdf"], envelope["iterations"], len(salt), len(iv)],
        "sans_bom": not raw.startswith(b"\xef\xbb\xbf"),
        "indentation_2": text == json.dumps(envelope, indent=2, ensure_ascii=False),
        "clair_compact": plaintext
        == json.dumps(content, separators=(",", ":"), ensure_ascii=False).encode("utf-8"),
        "cles_contenu": list(content.keys()),
        "application": content["application"],
        "eglise": content["structure"]["nomOrganisme"],
        "fiches": {t: len(content[t]) for t in TABLES},
        "ids": sorted(r["id"] for t in TABLES for r in content[t]),
    }
    print(json.dumps(report, ensure_ascii=False))


main()
