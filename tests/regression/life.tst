# Life and death by eye space: two eyes, one eye, a false eye, and the
# vital point of a straight three.
#
# pebblix-group_verdicts shows on each stone: "++" for a group with two own
# areas (or one of nine or more points), the size of its one area, or "--"
# for a group without an own area. GNU Go's dragon_status is the oracle.

# ---------------------------------------------------------------------------
# Two eyes: black B1 D1 E1 A2-E2 with the eyes A1 and C1, walled in by white.
#
#   3 O O O O O O
#   2 X X X X X O
#   1 . X . X X O
#     A B C D E F
boardsize 9
clear_board
play b B1
play b D1
play b E1
play b A2
play b B2
play b C2
play b D2
play b E2
play w A3
play w B3
play w C3
play w D3
play w E3
play w F3
play w F2
play w F1

# Two separate own areas: the group is safe (GNU Go: alive).
10 pebblix-group_verdicts @B2
#? [\+\+]

# Each eye is black area.
11 pebblix-raw_influence @C1
#? [9]

# The count takes no black stone for dead.
12 final_status_list dead
#? []

# ---------------------------------------------------------------------------
# One eye of two points: black C1 D1 E1 A2-E2 around A1 B1.
#
#   3 O O O O O O
#   2 X X X X X O
#   1 . . X X X O
clear_board
play b C1
play b D1
play b E1
play b A2
play b B2
play b C2
play b D2
play b E2
play w A3
play w B3
play w C3
play w D3
play w E3
play w F3
play w F2
play w F1

# The influence gives the group's space to white: no own area at all
# (GNU Go: dead).
20 pebblix-group_verdicts @B2
#? [--]

# The count takes all eight black stones for dead.
21 final_status_list dead
#? [A2 B2 C2 D2 E2 C1 D1 E1]

# ---------------------------------------------------------------------------
# A false eye: as the two-eye group, but white D2 cuts off D1 E1 E2, so C1
# is a false eye and the group lives on A1 alone.
#
#   3 O O O O O O
#   2 X X X O X O
#   1 . X . X X O
clear_board
play b B1
play b D1
play b E1
play b A2
play b B2
play b C2
play b E2
play w A3
play w B3
play w C3
play w D3
play w E3
play w F3
play w F2
play w F1
play w D2

# The false eye C1 is no black area: the group has the one area A1 of one
# point (GNU Go: dead).
30 pebblix-group_verdicts @B2
#? [1]

# C1 is neutral, not black eye space.
31 pebblix-raw_influence @C1
#? [0]

# D1 E1 E2 are in atari at C1 and cannot escape.
32 pebblix-capture_verdicts @E2
#? [C1]

reg_genmove w

# White takes them for the set value 1: they cannot escape anyway.
33 pebblix-explain C1
#? [Capture one or more stones who were not able to escape anymore]

# The one-eyed group A2 B2 C2 B1 is dead, as GNU Go judges it, together
# with the cut-off stones.
34 final_status_list dead
#? [.*B2.*]

# ---------------------------------------------------------------------------
# A straight three: black A2 B2 C2 D2 D1 around the eye A1 B1 C1.
#
#   3 O O O O O
#   2 X X X X O
#   1 . . . X O
clear_board
play b A2
play b B2
play b C2
play b D2
play b D1
play w A3
play w B3
play w C3
play w D3
play w E3
play w E2
play w E1

# One area of three points.
40 pebblix-group_verdicts @B2
#? [3]

# Black lives by the vital point B1 (GNU Go: dragon_status B2 = critical,
# B1 to live and B1 to kill).
41 reg_genmove b
#? [B1]

# The dead-group moves name it: the vital point of the only eye.
42 pebblix-explain B1
#? [Occupie the vital point in the only eye of this weak group\.]

# White kills by the same point.
43 reg_genmove w
#? [B1]

# For white too it is the vital point of the eye.
44 pebblix-explain B1
#? [Occupie the vital point in the only eye of this weak group\.]

# ... and the black group, with three liberties, can then be captured.
45 pebblix-explain B1
#? [With this move a stone or group from the opponent is captured\. It cannot escape anymore!]
