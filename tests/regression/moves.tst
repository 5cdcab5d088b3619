# The main value of every move generator, with its reason. Values are read
# with pebblix-raw_move_values after a reg_genmove for the side named; a
# point's value is the sum of every generator that valued it, so each case
# names the parts. Level 3 (no local moves) unless a case says otherwise.
# The escape test's own values (capture 10 x g + 10, extension 10 x g + 15,
# the set value 1) are in escape.tst; joseki and first-corner values in
# opening.tst; the vital point of an eye in life.tst.

# ---------------------------------------------------------------------------
# Atari moves.

# A ko: white E5 is in atari at F5, and black's capture there leaves the
# capturing stone alone in atari.
boardsize 9
play b D5
play w F6
play b E6
play w F4
play b E4
play w G5
play b C3
play w E5
reg_genmove b

# Taking the ko is an unimportant capture: 1.
10 pebblix-raw_move_values @F5
#? [1]

# Its reason.
11 pebblix-explain F5
#? [Capture one unimportant stone\.]

play b F5

# Once black has taken the ko, white may not take back at once.
12 is_legal w E5
#? [0]

# Capture to rescue: black D5 is in atari at D4, white E5 beside it is in
# atari at E4.
boardsize 9
play b D5
play w C5
play b E6
play w D6
play b F5
play w E5
reg_genmove b

# Black captures E5 and saves D5: 20 for a lone stone that could escape,
# 10 x (1 + 1) + 10 = 30 for the rescue, 13 for the border of the areas.
13 pebblix-raw_move_values @E4
#? [63]

# The rescue's reason, with its trailing blank.
14 pebblix-explain E4
#? [Capture an adjecent group, you now have more then one liberty ]

# Extending D5 instead is worth less: 10 + 15 for three liberties and the
# border value.
15 pebblix-raw_move_values @D4
#? [29]

# So black captures.
16 reg_genmove b
#? [E4]

# White, to move, does the same the other way round.
17 reg_genmove w
#? [D4]

# An extension to two liberties that hold: black A5 on the edge, in atari
# at A4; black B2 stops the ladder along the edge.
boardsize 9
play b A5
play w A6
play b B2
play w B5
reg_genmove b

# 10 x 1 + 13 for the safe extension, on a first-line point that started
# at -1.
18 pebblix-raw_move_values @A4
#? [22]

# Its reason.
19 pebblix-explain A4
#? [Extend your stone/group that is in atari to two liberties\. It can not be captured\.]

# Without B2 the extension runs along the edge into the corner (GNU Go:
# after A4, attack A4 = 1 B4; with B2, 0): it gets nothing.
boardsize 9
play b A5
play w A6
play b G2
play w B5
reg_genmove b

20 pebblix-raw_move_values @A4
#? [-1]

# ---------------------------------------------------------------------------
# Two-liberty moves.

# sgf/ladder_centre.sgf: white K10 with two liberties, caught in a ladder
# from K9, but free if white moves first.
loadsgf sgf/ladder_centre.sgf
reg_genmove b

# Catching a lone stone with two liberties that could escape: 10.
21 pebblix-raw_move_values @K9
#? [10]

# Its reason.
22 pebblix-explain K9
#? [Catch a group with two liberties that could still escape\. After this move the group cannot escape anymore]

reg_genmove w

# White's extensions into the ladder are worth only 3: the stones around
# are weak.
23 pebblix-raw_move_values @K9
#? [3]

# Their reason.
24 pebblix-explain L10
#? [Liberty move with 2 liberties\.]

# A white stone on the second line: white E2 under black E3 and D2.
boardsize 9
play b E3
play w E2
play b D2
play w pass
reg_genmove b

# The same catch on the second line is worth 10 + 7; 10 more for the border.
25 pebblix-raw_move_values @F2
#? [27]

# (GNU Go: attack E2 = 1 F2.)
26 pebblix-capture_verdicts @E2
#? [F2]

# A white stone in the corner that cannot escape even moving first: white
# A1 under black B2, A3 and C1.
boardsize 9
play b B2
play w A1
play b A3
play w pass
play b C1
play w pass
reg_genmove b

# The catch is only raised to 1.
27 pebblix-raw_move_values @A2
#? [1]

# Its reason, with the grave accent the text keeps for an apostrophe.
28 pebblix-explain A2
#? [Catch a group with two liberties that couldn`t escape anymore\. Low move value\.]

# sgf/game19.sgf, a 19 x 19 game of Pebblix against GNU Go, before move 47,
# at level 1: the reading of white J8 (liberties J7 and K8; GNU Go: attack
# J8 = 1 K8) runs out of level 1's nodes, and black's K8 is valued as the
# atari after which white's extension at J7 keeps one liberty.
pebblix-level 1
loadsgf sgf/game19.sgf 47

# Level 1 leaves the reading of J8 undecided.
29 pebblix-capture_verdicts @J8
#? [\?]

reg_genmove b

# Every reason recorded on K8 has a text: "V" 29 (take a liberty of a
# two-liberty chain that keeps one after extending) is explained, not
# "Unknown move reason, code is: V29.".
30 pebblix-explain K8
#? [!Unknown move reason.*]

pebblix-level 3

# ---------------------------------------------------------------------------
# Three-liberty moves.

# A white stone on the first line with three liberties: white E1 under
# black D2 and F2 (GNU Go: attack E1 = 1 E2).
boardsize 9
play b D2
play w E1
play b F2
play w pass
reg_genmove b

# Capturing a chain of three liberties: 10 x 1 + 10, and 20 for the border.
31 pebblix-raw_move_values @E2
#? [40]

# Its reason.
32 pebblix-explain E2
#? [With this move a stone or group from the opponent is captured\. It cannot escape anymore!]

# A lone white stone in the open with three liberties: white E5 under E6.
boardsize 9
play b E6
play w E5
reg_genmove b

# Taking a liberty from a stone that cannot be captured: 2.
33 pebblix-raw_move_values @D5
#? [2]

# Its reason.
34 pebblix-explain D5
#? [Take away a liberty from this stone or group\. Although you can`t capture it, it`s useful!]

# The straight three of life.tst: the black group has three liberties and
# can be captured.
boardsize 9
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
reg_genmove b

# Black gives it more liberties.
35 pebblix-explain B1
#? [Give your own stone or group with three liberties more liberties, because it can be captured!]

# ---------------------------------------------------------------------------
# Influence moves and virtual groups: a 9 x 9 opening,
# black C3 G3 E5 and white G7 C7 E7, black to move.
boardsize 9
play b C3
play w G7
play b G3
play w C7
play b E5
play w E7
reg_genmove b

# B6 lies in white's sphere next to a neutral point: an invasion, 10.
36 pebblix-raw_move_values @B6
#? [10]

# Its reason.
37 pebblix-explain B6
#? [Point under the influence of the opponent\. It has a neutral influencepoint next to it\.]

# B5, between the two sides with no stone beside it: the influence score 12
# plus 5.
38 pebblix-raw_move_values @B5
#? [17]

# Its reason.
39 pebblix-explain B5
#? [Play on the border of 2 territories under the influence of both players\. No touching stones\.]

# D4 links the lone stone C3 to E5: a connection of a weak group, 19.
40 pebblix-raw_move_values @D4
#? [19]

# Its reason.
41 pebblix-explain D4
#? [Connect your own weak group to one of your own other groups\.]

# D6, between E5 and E7 and touched by both: a border move.
42 pebblix-explain D6
#? [Play on the border of 2 territories, under influence of both players\. Touching stones of both colors\.]

# No shape of value 0 stands in the data, so D8 (value 0) carries no
# "Move from middle shape." from a shape that added nothing.
43 pebblix-explain D8
#? [!Move from middle shape\.]

reg_genmove w

# For white, D4 cuts C3 from E5: a third of the connection (6) on top of
# the invasion value 10.
44 pebblix-raw_move_values @D4
#? [16]

# Its reason.
45 pebblix-explain D4
#? [Try to cut two groups from your opponent\. At least one of these two groups is weak\.]

# Own and opposing areas on 19 x 19, without joseki (a take back ends the
# joseki following): black D4 D16 K4 D10, white Q16 Q4 K16 Q10.
boardsize 19
play b A1
undo
play b D4
play w Q16
play b D16
play w Q4
play b K4
play w K16
play b D10
play w Q10
reg_genmove b

# B6, inside black's side with only black influence around: the influence
# score 6 plus 3.
46 pebblix-raw_move_values @B6
#? [9]

# Its reason.
47 pebblix-explain B6
#? [Increase your own territory\. This territory is only under the influence of your own color\.]

# H14, inside white's upper side: the influence score 2 plus 4.
48 pebblix-raw_move_values @H14
#? [6]

# Its reason (the text has no full stop).
49 pebblix-explain H14
#? [Decrease the territory of your opponent\. This territory is under the influence of his stones]

# sgf/game9.sgf, a 9 x 9 game of Pebblix against GNU Go, before move 15:
# black to move.
boardsize 9
loadsgf sgf/game9.sgf 15
reg_genmove b

# F6, next to white's stones with a large black area behind: 12.
50 pebblix-raw_move_values @F6
#? [12]

# "I" 15 has a text: F6 is explained, not "Unknown move reason, code is: I15.".
51 pebblix-explain F6
#? [!Unknown move reason.*]

# G6, reducing white's large area from outside: 12.
52 pebblix-raw_move_values @G6
#? [12]

# "I" 16 has a text: G6 is explained, not "Unknown move reason, code is: I16.".
53 pebblix-explain G6
#? [!Unknown move reason.*]

# Late in the game (after move 25 on 9 x 9) the last neutral points:
# before move 28, white to move.
loadsgf sgf/game9.sgf 28
reg_genmove w

# B1, next to black's area: 4.
54 pebblix-raw_move_values @B1
#? [4]

# Its reason.
55 pebblix-explain B1
#? [Neutral point next to a point that is under the influence of the opponent\.]

# C4, between two black chains: 3.
56 pebblix-raw_move_values @C4
#? [3]

# Its reason.
57 pebblix-explain C4
#? [Neutral point\. Next to this point there are two or more groups with the same colour that were not connected\.]

# D5, next to another neutral point: 3.
58 pebblix-explain D5
#? [Neutral point\. Next to this point is another neutral point\.]

loadsgf sgf/game9.sgf 61
reg_genmove b

# B7, a neutral point with no empty neighbour: 2.
59 pebblix-raw_move_values @B7
#? [2]

# Its reason.
60 pebblix-explain B7
#? [Neutral point\. There is no other empty point next to this one\.]

# ---------------------------------------------------------------------------
# Dead-group moves, in the same game.

loadsgf sgf/game9.sgf 11
reg_genmove b

# Black's group G2 G3 H3 J4 has one area of six points: F1, beside that
# area on the first line, widens it.
61 pebblix-raw_move_values @F1
#? [23]

# Its reason, with its trailing blank.
62 pebblix-explain F1
#? [Increase the eye-space of the only eye from your weak group\. ]

loadsgf sgf/game9.sgf 67
reg_genmove w

# White narrows the one eye of black's group on the left at A1.
63 pebblix-explain A1
#? [Decrease the eye-space of the only possible eye from a weak group of your opponent\.]

loadsgf sgf/game9.sgf 41
reg_genmove b

# Black captures the white stone J2 next to its own weak group. pebblix-gtp
# thinks as the side it moves for, so the explanation speaks of black's own
# weak group, not of "your own group next the group of your opponent".
64 pebblix-explain H2
#? [Catch or attack a group of your opponent next to your own weak group with two possible eyes\.]

# ---------------------------------------------------------------------------
# Shapes.

loadsgf sgf/game9.sgf 61
reg_genmove w

# Late in the game a corner shape proposes C6 for white.
65 pebblix-explain C6
#? [Move from corner shape\.]

boardsize 9
play b C3
play w G7
play b G3
play w C7
play b E5
play w E7
reg_genmove b

# An edge shape proposes C5 for black (with the border value).
66 pebblix-explain C5
#? [Move from edge shape\.]

loadsgf sgf/game9.sgf 29
reg_genmove w

# A middle shape adds 2 on F5 for white, the point's only value.
67 pebblix-raw_move_values @F5
#? [2]

# Its reason.
68 pebblix-explain F5
#? [Move from middle shape\.]

# ---------------------------------------------------------------------------
# Local moves, at levels 4 and 5 only: the capture-to-rescue position.
pebblix-level 4
boardsize 9
play b D5
play w C5
play b E6
play w D6
play b F5
play w E5
reg_genmove b

# E4, one step from white's last move E5: its 63 gain 63 x 0.6 = 38.
69 pebblix-raw_move_values @E4
#? [101]

# Its reason names the last move (a point name shorter than five
# characters, brackets included, gets a comma).
70 pebblix-explain E4
#? [This move is close to the last move \(E5\), that was played\. The move value is increased\.]

# D4, two steps away: 29 gain 17 + 1 - 2 = 16.
71 pebblix-raw_move_values @D4
#? [45]

# ---------------------------------------------------------------------------
# Dame: sgf/dame9.sgf, a 9 x 9 game near its end, black to move. No
# generator finds a point worth 1 or more. A black stone on the neutral
# point A2 would leave A1 B1 A2 with the one liberty C1, so the dame stage
# gives C1, which is safe to play, the value 1 (and C1 keeps A1 B1 out of
# atari at A2).
pebblix-level 3
loadsgf sgf/dame9.sgf

# Black fills C1.
72 reg_genmove b
#? [C1]

# With the smallest positive value.
73 pebblix-raw_move_values @C1
#? [1]

# Its reason.
74 pebblix-explain C1
#? [Fill a neutral point \(dame\): the game is nearly over\.]

# ---------------------------------------------------------------------------
# The end of the game: sgf/game9.sgf after its last move, nothing is worth
# playing for black, and it passes.
loadsgf sgf/game9.sgf

75 reg_genmove b
#? [PASS]
