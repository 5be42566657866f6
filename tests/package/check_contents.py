#!/usr/bin/env python3
"""The package's contents (dpkg-deb -c) against README's list between the lines
"<!-- package contents -->" and "<!-- /package contents -->": every path in the package
matches a listed pattern, and every listed pattern matches something. In a pattern, "*"
matches any run of characters, "/" included."""
import fnmatch
import re
import subprocess
import sys

deb, readme = sys.argv[1], sys.argv[2]
listing = subprocess.run(["dpkg-deb", "-c", deb], check=True, capture_output=True, text=True).stdout
paths = []
for line in listing.splitlines():
    # drwxr-xr-x root/root 0 2026-12-15 12:00 ./usr/lib/vialto/ [-> target]
    name = line.split(None, 5)[5].split(" -> ")[0]
    name = name[2:] if name.startswith("./") else name
    if name and not name.endswith("/"):
        paths.append("/" + name)

text = open(readme, encoding="utf-8").read()
match = re.search(r"<!-- package contents -->(.*?)<!-- /package contents -->", text, re.S)
if not match:
    sys.exit("README has no package contents list")
# Every path in backquotes in the list is a pattern.
patterns = re.findall(r"`(/[^`]+)`", match.group(1))
if not patterns:
    sys.exit("README's package contents list is empty")

failures = []
for path in paths:
    if not any(fnmatch.fnmatchcase(path, p) for p in patterns):
        failures.append("in the package, not in README: " + path)
for pattern in patterns:
    if not any(fnmatch.fnmatchcase(path, pattern) for path in paths):
        failures.append("in README, not in the package: " + pattern)
for failure in failures:
    print(failure)
print("%d files in the package, %d patterns in README" % (len(paths), len(patterns)))
sys.exit(1 if failures else 0)
