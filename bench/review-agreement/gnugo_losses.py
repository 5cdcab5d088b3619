#!/usr/bin/env python3
"""GNU Go's loss for every move of some games, as an independent judge of the review.

For move N of a game, GNU Go (level 10, area scoring) loads the position before
it (`loadsgf FILE N` plays moves 1 ... N-1), names its own best move
(`reg_genmove`, which does not play it), and estimates the score twice, both
times with the opponent to move:

    after its best move:   loadsgf FILE N; play COLOUR BEST;   estimate_score
    after the played move: loadsgf FILE N; play COLOUR PLAYED; estimate_score

The loss is the first score minus the second, both from the mover's view, in
points (estimate_score's headline is "W+x" or "B+x"; we turn it into White's
lead, then into the mover's). When the played move is GNU Go's own choice the
loss is 0 and one estimate serves both.

Each game runs in a GNU Go process of its own; games run side by side.

Usage:
    gnugo_losses.py [--gnugo PATH] [--level N] [--jobs N] [--parts DIR] -o OUT.csv GAME.sgf ...

--parts DIR keeps one finished CSV per game there, so that an interrupted run
starts again where it stopped.
"""

import argparse
import concurrent.futures
import csv
import os
import re
import subprocess
import sys
import threading

COLUMNS = [
    "game", "move", "colour", "vertex", "gnugo_best", "gnugo_loss",
    "score_after_best", "score_after_played",
]

LETTERS = "ABCDEFGHJKLMNOPQRSTUVWXYZ"  # GTP columns skip I


def read_moves(path):
    """The main line's moves of an SGF file: a list of (colour, vertex) with
    colour 'B' or 'W' and vertex in GTP form ('PASS' for a pass)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    size_match = re.search(r"SZ\[(\d+)\]", text)
    size = int(size_match.group(1)) if size_match else 19
    if re.search(r"\bA[BW]\[", text):
        raise ValueError(f"{path}: setup stones are not handled")
    moves = []
    # Only the main line: the match records have no variations.
    for colour, coord in re.findall(r";\s*([BW])\[([a-z]{0,2})\]", text):
        if coord == "" or (coord == "tt" and size <= 19):
            moves.append((colour, "PASS"))
            continue
        x = ord(coord[0]) - ord("a")
        y = ord(coord[1]) - ord("a")
        moves.append((colour, f"{LETTERS[x]}{size - y}"))
    return moves


class Gtp:
    def __init__(self, args):
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            line = self.proc.stdout.readline()
            if line == "":
                raise RuntimeError(f"GNU Go ended during '{command}'")
            line = line.rstrip("\n")
            if line == "" and lines:
                break
            if line == "" and not lines:
                continue
            lines.append(line)
        answer = "\n".join(lines)
        if answer.startswith("?"):
            raise RuntimeError(f"'{command}' failed: {answer}")
        if not answer.startswith("="):
            raise RuntimeError(f"'{command}': unexpected answer {answer!r}")
        return answer[1:].strip()

    def close(self):
        try:
            self.send("quit")
        except Exception:
            pass
        self.proc.wait(timeout=10)


def white_lead(answer):
    """estimate_score's headline, "W+4.8 (upper bound: ...)" or "B+0.5 (...)",
    as White's lead in points."""
    m = re.match(r"([WB])\+([0-9.]+)", answer)
    if not m:
        raise RuntimeError(f"estimate_score: cannot read {answer!r}")
    value = float(m.group(2))
    return value if m.group(1) == "W" else -value


def mover_score(gtp, path, number, colour, vertex):
    """The mover's expected score after `vertex` is played from the position
    before move `number`."""
    gtp.send(f"loadsgf {path} {number}")
    gtp.send(f"play {colour} {vertex}")
    lead = white_lead(gtp.send("estimate_score"))
    return lead if colour == "W" else -lead


def judge_game(path, gnugo, level):
    name = os.path.splitext(os.path.basename(path))[0]
    moves = read_moves(path)
    gtp = Gtp([gnugo, "--mode", "gtp", "--level", str(level), "--chinese-rules"])
    rows = []
    try:
        for number, (colour, played) in enumerate(moves, start=1):
            to_move = gtp.send(f"loadsgf {path} {number}")
            if to_move[0].upper() != colour:
                raise RuntimeError(f"{name} move {number}: loadsgf says {to_move} to move, "
                                   f"the game has {colour}")
            best = gtp.send(f"reg_genmove {colour}").upper()
            after_best = mover_score(gtp, path, number, colour, best)
            if best == played:
                after_played = after_best
            else:
                after_played = mover_score(gtp, path, number, colour, played)
            rows.append({
                "game": name, "move": number, "colour": colour, "vertex": played,
                "gnugo_best": best,
                "gnugo_loss": f"{after_best - after_played:.1f}",
                "score_after_best": f"{after_best:.1f}",
                "score_after_played": f"{after_played:.1f}",
            })
    finally:
        gtp.close()
    return name, rows


def write_csv(path, rows):
    tmp = path + ".tmp"
    with open(tmp, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=COLUMNS)
        w.writeheader()
        w.writerows(rows)
    os.replace(tmp, path)


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def main():
    p = argparse.ArgumentParser(description="GNU Go's loss for every move of the games")
    p.add_argument("games", nargs="+", help="SGF files")
    p.add_argument("-o", "--output", required=True, help="the CSV to write")
    p.add_argument("--gnugo", default="/usr/games/gnugo")
    p.add_argument("--level", type=int, default=10)
    p.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 3) - 2))
    p.add_argument("--parts", help="folder for one finished CSV per game (resumable)")
    args = p.parse_args()

    if args.parts:
        os.makedirs(args.parts, exist_ok=True)
    results = {}
    todo = []
    for g in args.games:
        name = os.path.splitext(os.path.basename(g))[0]
        part = os.path.join(args.parts, name + ".csv") if args.parts else None
        if part and os.path.exists(part):
            results[name] = read_csv(part)
        else:
            todo.append(os.path.abspath(g))

    lock = threading.Lock()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(judge_game, g, args.gnugo, args.level): g for g in todo}
        for fut in concurrent.futures.as_completed(futures):
            name, rows = fut.result()
            with lock:
                results[name] = rows
                if args.parts:
                    write_csv(os.path.join(args.parts, name + ".csv"), rows)
                print(f"{name}: {len(rows)} moves judged ({len(results)}/{len(args.games)} games)",
                      flush=True)

    all_rows = []
    for name in sorted(results):
        all_rows.extend(results[name])
    write_csv(args.output, all_rows)
    print(f"{args.output}: {len(all_rows)} moves of {len(results)} games")


if __name__ == "__main__":
    sys.exit(main())
