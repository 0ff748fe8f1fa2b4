#!/usr/bin/env python3
"""Walks every rights gate of the sources and checks the menu item names it is given against the menu tree.

A gate compares the name it is given with the names the menu rights store (`mnusale`); given a caption
("&Sale") or a slip, it never refuses anyone. Checked, in src/ and tests/:
- every text literal inside the call of a gate (mayUseMenuItem, hasMasterRight, mayUseBook,
  mayOpenStockReport, canUseMaster, requireMenuItemName, saveMenuRights);
- every text literal anywhere that reads like a menu item name ("mnu..."), which covers the names kept in
  tables, master definitions and command bindings before they reach a gate.
A call inside EXPECT_THROW is a test that the gate refuses its name, and is passed over. The check first
proves itself on planted calls, then walks the tree. Prints one line per fault.

Usage: test_menu_gate_names.py ROOT
"""
import os
import re
import sys

# Each gate with the place of the argument that names the menu items.
GATES = {"mayUseMenuItem": 3, "hasMasterRight": 0, "mayUseBook": 0, "mayOpenStockReport": 0,
         "canUseMaster": 0, "requireMenuItemName": 0, "saveMenuRights": 2}
GATE_CALL = re.compile(r"\b(" + "|".join(GATES) + r")\s*\(")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
MENU_LIKE = re.compile(r'"([Mm]nu[A-Za-z0-9_]*)"')
TREE_ENTRY = re.compile(r'^\s*\{"([^"]+)",\s*"', re.M)


def menu_names(root):
    with open(os.path.join(root, "src/core/rights/MenuTree.cpp"), encoding="utf-8") as f:
        return {n.lower() for n in TREE_ENTRY.findall(f.read())}


def call_args(text, open_paren):
    """The arguments of a call, split at its own commas (strings, nested calls and lists kept whole)."""
    args, depth, i, in_str, start = [], 0, open_paren, False, open_paren + 1
    while i < len(text):
        c = text[i]
        if in_str:
            if c == "\\":
                i += 1
            elif c == '"':
                in_str = False
        elif c == '"':
            in_str = True
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[start:i])
                return args
        elif c == "," and depth == 1:
            args.append(text[start:i])
            start = i + 1
        i += 1
    return args


def faults(text, names, where):
    out = []
    for m in GATE_CALL.finditer(text):
        if "EXPECT_THROW(" in text[max(0, m.start() - 20):m.start()]:
            continue  # a test that the gate refuses the name
        args = call_args(text, m.end() - 1)
        place = GATES[m.group(1)]
        for lit in LITERAL.findall(args[place] if place < len(args) else ""):
            if lit.strip().lower() not in names:
                line = text.count("\n", 0, m.start()) + 1
                out.append(f'{where}:{line}: {m.group(1)} is given "{lit}", which names no menu item')
    for m in MENU_LIKE.finditer(text):
        if m.group(1).lower() not in names:
            line = text.count("\n", 0, m.start()) + 1
            out.append(f'{where}:{line}: "{m.group(1)}" reads like a menu item name but the menu tree has none')
    return out


def self_check(names):
    planted = {
        'if (!hasMasterRight(QStringLiteral("Item Master"))) return;': 1,
        'mayUseMenuItem(conn, app().userName, app().userLevel,\n    QStringLiteral("mnuitemdetails"));': 2,
        'return mayUseBook(QString::fromLatin1(m_kind == Cash ? "mnucashbook" : "Cash Book"));': 1,
        'd.menuItem = QStringLiteral("mnuitemmastr");': 1,
        'saveMenuRights(conn(), "CLERK", {"&Sale", "mnucrdsal"});': 1,
        'if (!hasMasterRight(QString::fromLatin1(itemMasterMenu()))) return true;': 0,
        'mayUseMenuItem(c, user, level, QStringLiteral("MnurunningBill "));': 0,
        'EXPECT_THROW(saveMenuRights(conn(), "CLERK", {"&Sale"}), AppError);': 0,
    }
    ok = True
    for snippet, expected in planted.items():
        found = faults(snippet, names, "planted")
        if len(found) != expected:
            print(f"self-check: {snippet!r} gave {len(found)} faults, expected {expected}: {found}")
            ok = False
    return ok


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../..")
    names = menu_names(root)
    if len(names) < 100:
        print(f"only {len(names)} menu item names read from the menu tree")
        return 1
    if not self_check(names):
        return 1
    found, gates = [], 0
    for top in ("src", "tests"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                gates += len(GATE_CALL.findall(text))
                found += faults(text, names, os.path.relpath(path, root))
    for line in found:
        print(line)
    if gates < 20:
        print(f"only {gates} gate calls found: the walk no longer sees the gates")
        return 1
    print(f"{gates} gate calls walked, {len(found)} faults")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
