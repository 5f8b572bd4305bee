#!/usr/bin/env python3
"""Fails when a program holds one of the game's keys: each value of the secrets file, as text
and, for hexadecimal keys, as its bytes, must be absent from the binary (what `strings` would
show). Prints the names found, never the values."""
import argparse
import re
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--secrets", required=True)
    args = parser.parse_args()
    with open(args.binary, "rb") as f:
        image = f.read()
    found = []
    count = 0
    with open(args.secrets, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#") or "=" not in line:
                continue
            name, value = (part.strip() for part in line.split("=", 1))
            forms = [value.encode(), value.lower().encode(), value.upper().encode()]
            if re.fullmatch(r"(?:[0-9a-fA-F]{2})+", value):
                forms.append(bytes.fromhex(value))
            count += 1
            if any(form in image for form in forms):
                found.append(name)
    if count == 0:
        print("no secrets read from " + args.secrets)
        return 1
    if found:
        print(args.binary + " holds the keys " + ", ".join(found))
        return 1
    print("none of the %d keys is in %s" % (count, args.binary))
    return 0


if __name__ == "__main__":
    sys.exit(main())
