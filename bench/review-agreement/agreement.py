#!/usr/bin/env python3
"""How well the review's marks agree with GNU Go's losses.

Reads the CSV of gnugo_losses.py and the reviewed games (pebblix-review -o,
one NAME.sgf per game NAME) and prints:

  (a) of the moves GNU Go says lose BIG points or more (default 15), the share
      the review marks as a mistake (BM[1]) or a blunder (BM[2]);
  (b) of the review's blunders, the share GNU Go says lose SMALL points or
      more (default 5);
  beside them the whole table of review class against GNU Go's loss, and
  with --game NAME every move of that game GNU Go says loses BIG or more,
  with the review's class and Black's win chance before and after it (SBKV).

Usage:
    agreement.py [--big 15] [--small 5] [--game NAME] [--csv OUT.csv] LOSSES.csv REVIEWED_DIR
"""

import argparse
import csv
import os
import sys


def parse_sgf(text):
    """The SGF's game tree as nested (nodes, children) pairs; each node a dict
    of property name to a list of values."""
    pos = 0
    n = len(text)

    def skip():
        nonlocal pos
        while pos < n and text[pos].isspace():
            pos += 1

    def value():
        nonlocal pos
        assert text[pos] == "["
        pos += 1
        out = []
        while text[pos] != "]":
            if text[pos] == "\\":
                pos += 1
            out.append(text[pos])
            pos += 1
        pos += 1
        return "".join(out)

    def tree():
        nonlocal pos
        skip()
        assert text[pos] == "(", text[pos:pos + 20]
        pos += 1
        nodes = []
        children = []
        while True:
            skip()
            c = text[pos]
            if c == ";":
                pos += 1
                node = {}
                while True:
                    skip()
                    start = pos
                    while pos < n and text[pos].isalpha():
                        pos += 1
                    name = text[start:pos]
                    if not name:
                        break
                    values = []
                    skip()
                    while pos < n and text[pos] == "[":
                        values.append(value())
                        skip()
                    node[name] = values
                nodes.append(node)
            elif c == "(":
                children.append(tree())
            elif c == ")":
                pos += 1
                return nodes, children
            else:
                raise ValueError(f"unexpected {c!r} at {pos}")

    return tree()


def main_line(root):
    nodes, children = root
    out = list(nodes)
    while children:
        nodes, children = children[0]
        out.extend(nodes)
    return out


def reviewed_moves(path):
    """Per move number: (class, Black's win chance after in %, or None)."""
    with open(path, encoding="utf-8") as f:
        line = main_line(parse_sgf(f.read()))
    out = {}
    number = 0
    for node in line:
        if "B" not in node and "W" not in node:
            continue
        number += 1
        cls = "none"
        if "BM" in node:
            cls = "blunder" if node["BM"][0].strip() == "2" else "mistake"
        elif "DO" in node:
            cls = "inaccuracy"
        sbkv = float(node["SBKV"][0]) if "SBKV" in node else None
        colour = "B" if "B" in node else "W"
        out[number] = (cls, sbkv, colour)
    return out


def main():
    p = argparse.ArgumentParser()
    p.add_argument("losses")
    p.add_argument("reviewed")
    p.add_argument("--big", type=float, default=15)
    p.add_argument("--small", type=float, default=5)
    p.add_argument("--game")
    p.add_argument("--csv", help="also write every move with both judgements")
    a = p.parse_args()

    with open(a.losses, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    reviews = {}
    joined = []
    missing = set()
    for r in rows:
        g = r["game"]
        if g not in reviews:
            path = os.path.join(a.reviewed, g + ".sgf")
            reviews[g] = reviewed_moves(path) if os.path.exists(path) else None
        rv = reviews[g]
        if rv is None:
            missing.add(g)
            continue
        m = int(r["move"])
        cls, sbkv, colour = rv[m]
        if colour != r["colour"]:
            sys.exit(f"{g} move {m}: colours differ ({colour} / {r['colour']})")
        before = rv[m - 1][1] if m > 1 else None
        joined.append(dict(r, review=cls, sbkv_before=before, sbkv_after=sbkv))
    if missing:
        print(f"no review of: {', '.join(sorted(missing))}")

    big = [j for j in joined if float(j["gnugo_loss"]) >= a.big]
    flagged = [j for j in big if j["review"] in ("mistake", "blunder")]
    blunders = [j for j in joined if j["review"] == "blunder"]
    costly = [j for j in blunders if float(j["gnugo_loss"]) >= a.small]
    games = sorted({j["game"] for j in joined})

    def share(x, y):
        return f"{len(x)} of {len(y)} ({100.0 * len(x) / len(y):.0f} %)" if y else "0 of 0"

    print(f"{len(joined)} moves of {len(games)} games")
    print(f"(a) moves losing {a.big:g}+ points by GNU Go marked mistake or blunder: "
          f"{share(flagged, big)}")
    print(f"(b) the review's blunders losing {a.small:g}+ points by GNU Go: "
          f"{share(costly, blunders)}")

    # Two passes end the game: a pass, and a move right after the opponent's
    # pass, are judged by how the board would count at once.
    for i, j in enumerate(joined):
        j["after_pass"] = (i > 0 and joined[i - 1]["game"] == j["game"]
                           and joined[i - 1]["vertex"] == "PASS")
    passes = [j for j in blunders if j["vertex"] == "PASS"]
    replies = [j for j in blunders if j["vertex"] != "PASS" and j["after_pass"]]
    others = [j for j in blunders if j["vertex"] != "PASS" and not j["after_pass"]]
    print(f"    of the blunders: {len(passes)} passes, {len(replies)} moves right after the "
          f"opponent's pass, {len(others)} other moves")
    print(f"    the other blunders losing {a.small:g}+ points by GNU Go: "
          f"{share([j for j in others if float(j['gnugo_loss']) >= a.small], others)}; "
          f"where GNU Go's best is the move played: "
          f"{sum(j['vertex'] == j['gnugo_best'] for j in others)}")
    marked = [j for j in big if j["review"] != "none"]
    print(f"    moves losing {a.big:g}+ points marked at all (inaccuracy too): {share(marked, big)}")

    bands = [(-1e9, 0, "< 0"), (0, 0.05, "0"), (0.05, 3, "0-3"), (3, 5, "3-5"), (5, 10, "5-10"),
             (10, 15, "10-15"), (15, 1e9, "15+")]
    classes = ["none", "inaccuracy", "mistake", "blunder"]
    print("\nmoves by GNU Go's loss (points) and the review's class")
    print(f"{'loss':>8} " + " ".join(f"{c:>10}" for c in classes) + f" {'all':>6}")
    for lo, hi, label in bands:
        sel = [j for j in joined if lo <= float(j["gnugo_loss"]) < hi]
        print(f"{label:>8} " + " ".join(f"{sum(j['review'] == c for j in sel):>10}"
                                        for c in classes) + f" {len(sel):>6}")
    print(f"{'all':>8} " + " ".join(f"{sum(j['review'] == c for j in joined):>10}"
                                    for c in classes) + f" {len(joined):>6}")


    if a.game:
        print(f"\n{a.game}: moves losing {a.big:g}+ points by GNU Go")
        for j in joined:
            if j["game"] == a.game and float(j["gnugo_loss"]) >= a.big:
                print(f"  move {j['move']:>3} {j['colour']} {j['vertex']:<5} best {j['gnugo_best']:<5} "
                      f"loss {j['gnugo_loss']:>5} (mover's score {j['score_after_best']} -> "
                      f"{j['score_after_played']}); review {j['review']}, Black's win chance "
                      f"{j['sbkv_before']} -> {j['sbkv_after']} %")

    if a.csv:
        with open(a.csv, "w", newline="", encoding="utf-8") as f:
            w = csv.DictWriter(f, fieldnames=list(joined[0].keys()))
            w.writeheader()
            w.writerows(joined)


if __name__ == "__main__":
    main()
