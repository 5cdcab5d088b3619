# The escape test of a chain in atari: it extends at its liberty, and the
# chain as it stands after the extension is read afresh. The influence, the
# atari moves and the explanations all follow from its answer.

# ---------------------------------------------------------------------------
# A black stone in atari that escapes by extending.
#
#     J10 O  K11 O       black K10 in atari; its liberty K9 is free
#     K10 X  L10 O
pebblix-level 5
boardsize 19
clear_board
play b K10
play w J10
play b C3
play w L10
play b R3
play w K11

# K10 has one liberty left.
10 countlib K10
#? [1]

# It can escape, so it counts as a living stone: +9 of black influence on it.
11 pebblix-raw_influence @K10
#? [9]

# White to move could capture it, which the capture verdict names.
12 pebblix-capture_verdicts @K10
#? [K9]

# At level 5 black saves the stone by K9.
13 reg_genmove b
#? [K9]

# K9: the extension to three liberties (10 + 15 = 25) plus the local bonus
# near white's K11 (25 x 0.6 = 15, less one per step beyond the first).
14 pebblix-raw_move_values @K9
#? [39]

# The explanation names the extension out of atari.
15 pebblix-explain K9
#? [Extend your stone/group that is in atari to more then two liberties\.]

# ... and the nearness to the last move, which only levels 4 and 5 add.
16 pebblix-explain K9
#? [This move is close to the last move \(K11\) that was played\. The move value is increased\.]

pebblix-level 3
clear_board
play b K10
play w J10
play b C3
play w L10
play b R3
play w K11

# At level 3 a first move in an empty upper corner (32) outranks the
# extension: the designed order of the values.
20 reg_genmove b
#? [R17|R16|Q16|R15|Q15|C17|D17|D16|E17|E16]

# There are no local moves at level 3: K9 keeps the extension's 25.
21 pebblix-raw_move_values @K9
#? [25]

# The influence does not depend on the level: K10 still lives.
22 pebblix-raw_influence @K10
#? [9]

# ---------------------------------------------------------------------------
# A white chain in atari that could escape is captured.
#
#     J10 X  K10 O  L10 X
#     J9  X  K9  O  L9  X      white K10-K8 in atari; its liberty K7 is free
#     J8  X  K8  O  L8  X
pebblix-level 5
clear_board
play b D4
play w K10
play b Q16
play w K9
play b D16
play w K8
play b Q4
play b J10
play w pass
play b J9
play w pass
play b J8
play w pass
play b L10
play w pass
play b L9
play w pass
play b L8
play w pass
play b K11
play w pass

# The white chain has one liberty, K7 (GNU Go: attack K10 = 1 K7, and
# defend K10 = 1 K7: it escapes if white moves first).
30 countlib K10
#? [1]

# Since it can escape it counts as living: white influence on it.
31 pebblix-raw_influence @K10
#? [-9]

# Black captures it.
32 reg_genmove b
#? [K7]

# The capture of a chain of three that could escape: 10 x 3 + 10 = 40.
33 pebblix-raw_move_values @K7
#? [40]

# The explanation says that the stones were able to escape.
34 pebblix-explain K7
#? [Capture one or more stones that was/were able to escape\.]

# It does not say that they could not escape any more.
35 pebblix-explain K7
#? [!.*not able to escape.*]

# White saves the chain by the same point.
36 reg_genmove w
#? [K7]

# White's extension of three stones to more than three liberties:
# 10 x 3 + 15 = 45.
37 pebblix-raw_move_values @K7
#? [45]

# ---------------------------------------------------------------------------
# A white stone in atari whose extension runs into a ladder cannot escape.
#
# sgf/ladder_centre.sgf with black K9 added: white K10's liberty is L10,
# and after L10 the ladder to the lower right catches it.
pebblix-level 3
loadsgf sgf/ladder_centre.sgf
play b K9

# The stone counts as lost: black influence on it.
40 pebblix-raw_influence @K10
#? [9]

reg_genmove b

# Capturing it gets only the set value 1: it cannot escape anyway.
41 pebblix-raw_move_values @L10
#? [1]

# The explanation says so.
42 pebblix-explain L10
#? [Capture one or more stones who were not able to escape anymore]

reg_genmove w

# White gets nothing for running into the ladder.
43 pebblix-raw_move_values @L10
#? [0]

# ... and no reason.
44 pebblix-explain L10
#? []
