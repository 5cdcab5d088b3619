# The opening: the first move in an empty corner and the joseki answers.

# ---------------------------------------------------------------------------
# The first move of a game goes to the upper right corner, on the 3-3,
# 3-4, 4-4, 3-5 or 4-5 point, as the draw says.
boardsize 19
clear_board

# One of the five first-corner points of the upper right corner.
10 reg_genmove b
#? [R17|R16|Q16|R15|Q15]

# Its value: the first-corner move sets 32, and it is the only point on the
# empty board that any generator valued (the rest keep their start values,
# -1 on the two outer lines, 0 inside).
11 pebblix-raw_move_values
#? [((-1|0)[ \n])*32([ \n](-1|0))*]

play b R17

# After black's R17 white's first move goes to one of the three corners
# that are still empty.
12 reg_genmove w
#? [C17|D17|D16|E17|E16|C3|C4|D4|C5|D5|R3|Q3|Q4|P3|P4]

boardsize 13
clear_board

# On 13 x 13 the first move is the 3-3 or the 3-4 point of the upper right.
14 reg_genmove b
#? [L11|L10]

boardsize 9
clear_board

# On 9 x 9 there are no joseki and no first-corner moves: the quiet
# third-line points (42) are the best.
15 reg_genmove b
#? [[CG][3-7]|[D-F][37]]

# Their value is set by the influence moves: 42 on the third line ...
16 pebblix-raw_move_values @C3
#? [42]

# ... 40 on the fourth.
17 pebblix-raw_move_values @D4
#? [40]

# The explanation of such a point.
18 pebblix-explain D4
#? [Neutral point on the third or fourth line without influence from your opponent around it\.]

# No first-corner reason on 9 x 9.
19 pebblix-explain C3
#? [!First move in an empty corner\.]

# ---------------------------------------------------------------------------
# The 3-3 invasion under a 4-4 stone: four handicap stones, then white R17.
boardsize 19
clear_board
fixed_handicap 4
play w R17

# Black blocks on either side of the invasion (the two are mirror images
# across the corner's diagonal).
20 reg_genmove b
#? [R16|Q17]

# The block is a joseki answer to white's last move in the corner (31)
# plus a corner shape.
21 pebblix-explain Q17
#? [Joseki move \(fixed opening pattern\)\.]

play b R16
play w Q17

# White crawls at Q17; black hanes at P17, the joseki answer.
22 reg_genmove b
#? [P17]

# The hane answers white's last move in the corner: 31 for the joseki
# answer, 20 for a corner shape.
23 pebblix-raw_move_values @P17
#? [51]

play b P17
play w P18

# After white's hane at P18 the joseki answer is O18 (31). The edge shapes
# match only what their names say, so the two-space extension R13 no longer
# collects 12 + 10 + 10 = 32 from three overlapping shapes and outbids it.
24 reg_genmove b
#? [O18]

# The joseki answer itself is in place: O18 is valued 31 ...
25 pebblix-raw_move_values @O18
#? [31]

# ... as a joseki move.
26 pebblix-explain O18
#? [Joseki move \(fixed opening pattern\)\.]

# R13 is no more than an edge extension, below the joseki answer.
27 pebblix-raw_move_values @R13
#? [([0-9]|[12][0-9]|30)]

# A joseki move that does not answer white's last move: after white Q17
# black plays elsewhere (K10) and so does white (C3).
clear_board
fixed_handicap 4
play w R17
play b R16
play w Q17
play b K10
play w C3

# Black takes up the joseki again at P17 ...
30 reg_genmove b
#? [P17]

# ... for 30 as a joseki continuation (not 31: white's last move was in
# another corner) and the corner shape's 20.
31 pebblix-raw_move_values @P17
#? [50]
