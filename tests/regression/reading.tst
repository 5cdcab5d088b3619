# The tactical reading: ladders at each level's reading budget, a net, a
# snapback and the two cut-offs of the defender's search.
#
# pebblix-capture_verdicts shows, on every stone of a chain with at most
# three liberties, the first move that captures it when the attacker moves
# first, "?" when the reading ran out of nodes, "+" when it cannot be captured.
# The budgets: level 1 reads 20 nodes, level 2 50, level 3 100, level 4 200,
# level 5 300. GNU Go's answers (attack / defend) are quoted as an oracle.

# ---------------------------------------------------------------------------
# Unbroken ladders.

# sgf/ladder_corner.sgf: Q5 runs three steps into the lower right corner.
pebblix-level 1
loadsgf sgf/ladder_corner.sgf

# A three-step ladder fits into level 1's twenty nodes: captured from Q4
# (GNU Go: attack Q5 = 1 Q4).
10 pebblix-capture_verdicts @Q5
#? [Q4]

# Every stone of the chain carries the answer: the chain has two liberties.
11 countlib Q5
#? [2]

# sgf/ladder_centre.sgf: K10 runs nine steps to the lower right.
loadsgf sgf/ladder_centre.sgf

# Nine steps do not fit into twenty nodes: level 1 leaves it undecided.
20 pebblix-capture_verdicts @K10
#? [\?]

pebblix-level 2
loadsgf sgf/ladder_centre.sgf

# Level 2's fifty nodes read the nine-step ladder out: captured from K9
# (GNU Go: attack K10 = 1 K9).
21 pebblix-capture_verdicts @K10
#? [K9]

# sgf/ladder_long.sgf: D16 runs about fifteen steps to the lower right.
loadsgf sgf/ladder_long.sgf

# Fifteen steps do not fit into level 2's fifty nodes: undecided.
30 pebblix-capture_verdicts @D16
#? [\?]

pebblix-level 3
loadsgf sgf/ladder_long.sgf

# Level 3's hundred nodes read the long ladder out: captured from D15
# (GNU Go: attack D16 = 1 D15).
31 pebblix-capture_verdicts @D16
#? [D15]

pebblix-level 4
loadsgf sgf/ladder_long.sgf

# Level 4 reads it too, with the same first move.
32 pebblix-capture_verdicts @D16
#? [D15]

pebblix-level 5
loadsgf sgf/ladder_long.sgf

# And level 5.
33 pebblix-capture_verdicts @D16
#? [D15]

# ---------------------------------------------------------------------------
# Broken ladders: a white stone on the way lets D16 escape. The farther the
# breaker, the longer the reading before it can say so.

pebblix-level 3
loadsgf sgf/ladder_long.sgf
play w F12

# A breaker at F12, four steps away: level 3's hundred nodes are not
# enough to see the escape: undecided (GNU Go: attack D16 = 0).
40 pebblix-capture_verdicts @D16
#? [\?]

pebblix-level 4
loadsgf sgf/ladder_long.sgf
play w F12

# Level 4's two hundred nodes see that D16 escapes by the breaker F12.
41 pebblix-capture_verdicts @D16
#? [\+]

loadsgf sgf/ladder_long.sgf
play w H10

# A breaker at H10, seven steps away, is out of level 4's reach: undecided.
42 pebblix-capture_verdicts @D16
#? [\?]

pebblix-level 5
loadsgf sgf/ladder_long.sgf
play w H10

# Level 5's three hundred nodes see the escape by H10 (GNU Go: attack D16 = 0).
43 pebblix-capture_verdicts @D16
#? [\+]

loadsgf sgf/ladder_long.sgf
play w R2

# A breaker at R2, at the far end of the ladder, is beyond every level's
# budget: undecided even at level 5 (GNU Go: attack D16 = 0).
44 pebblix-capture_verdicts @D16
#? [\?]

pebblix-level 2
loadsgf sgf/ladder_corner.sgf
play w R4

# The short corner ladder broken at once by white R4: level 2 sees that Q5
# escapes (GNU Go: attack Q5 = 0).
45 pebblix-capture_verdicts @Q5
#? [\+]

pebblix-level 1
loadsgf sgf/ladder_corner.sgf
play w R4

# Level 1's twenty nodes are not enough even for that: the attacker's
# alternatives after the failed ladder take it past the budget.
46 pebblix-capture_verdicts @Q5
#? [\?]

# ---------------------------------------------------------------------------
# A net: sgf/net.sgf. The ladder from K9 runs into white O7, but the loose
# move L9 catches K10 (GNU Go: attack K10 = 1 L9).

pebblix-level 5
loadsgf sgf/net.sgf

# Known failure: the reading tries a move that is not on a liberty only next
# to a liberty where the attacker's own stone would be in atari, so the net
# at L9 is never tried and K10 counts as safe.
50 pebblix-capture_verdicts @K10
#? [L9]*

play b L9

# Once the net stands, every way out fails: K10 is captured from K9 at
# every level (GNU Go: defend K10 = 0).
51 pebblix-capture_verdicts @K10
#? [K9]

pebblix-level 1
loadsgf sgf/net.sgf
play b L9

# Level 1 reads the net position out as well.
52 pebblix-capture_verdicts @K10
#? [K9]

# ---------------------------------------------------------------------------
# A snapback: sgf/snapback.sgf. The throw-in at B1 is taken at A1 and black
# takes back A1 A2 B2 at B1 (GNU Go: attack A2 = 1 B1).

loadsgf sgf/snapback.sgf

# The reading plays the throw-in into atari and finds the snapback: B1,
# already at level 1.
60 pebblix-capture_verdicts @A2
#? [B1]

# The throw-in at B1 is legal although it stands in atari.
61 is_legal b B1
#? [1]

play b B1
play w A1

# After the throw-in and white's capture at A1 the white chain is left with
# the one liberty B1.
62 countlib A1
#? [1]

# Black takes three stones back at B1: legal, no ko.
63 is_legal b B1
#? [1]

# ---------------------------------------------------------------------------
# The cut-offs of the defender's search.

loadsgf sgf/many_defences.sgf

# Sixteen counter-ataris after any black move: a defender with more than ten
# candidate moves counts as escaped, so even level 1 answers "+" at once
# (GNU Go: attack K10 = 0).
70 pebblix-capture_verdicts @K10
#? [\+]

loadsgf sgf/few_defences.sgf

# With four counter-ataris the defender's list stays short, the reading goes
# on and level 1's twenty nodes run out.
71 pebblix-capture_verdicts @K10
#? [\?]

pebblix-level 4
loadsgf sgf/few_defences.sgf

# Level 4 reads it out: K10 cannot be captured (GNU Go: attack K10 = 0).
72 pebblix-capture_verdicts @K10
#? [\+]

pebblix-level 5
loadsgf sgf/ladder_long.sgf
play w H13

# A chain that reaches three liberties after more than ten moves of the
# reading counts as escaped. At the ladder's sixth step white joins H13:
# after black G13 by H14 with four liberties; after black H14 by G13 (the
# twelfth move) with three, G12 H12 J13, which ends that line as an escape
# (GNU Go: attack D16 = 0).
73 pebblix-capture_verdicts @D16
#? [\+]

pebblix-level 3
loadsgf sgf/ladder_long.sgf
play w H13

# Level 3 runs out of nodes before it has tried black's other first moves.
74 pebblix-capture_verdicts @D16
#? [\?]
