#!/usr/bin/env python3
"""Applies one mutation of mutations.tsv to a file: apply.py FILE TEXT REPLACEMENT.

TEXT and REPLACEMENT are as the list writes them (\\n a line break, \\t a tab, \\\\ a backslash).
Fails, changing nothing, unless TEXT occurs exactly once in FILE.
"""
import sys


def unescape(s):
    out, i = [], 0
    while i < len(s):
        if s[i] == "\\" and i + 1 < len(s) and s[i + 1] in "nt\\":
            out.append({"n": "\n", "t": "\t", "\\": "\\"}[s[i + 1]])
            i += 2
        else:
            out.append(s[i])
            i += 1
    return "".join(out)


path, text, replacement = sys.argv[1], unescape(sys.argv[2]), unescape(sys.argv[3])
with open(path, encoding="utf-8") as f:
    source = f.read()
count = source.count(text)
if count != 1:
    sys.exit(f"mutate: {path} holds the text {count} times, not once: {text!r}")
with open(path, "w", encoding="utf-8") as f:
    f.write(source.replace(text, replacement))
