# The runner's own check (not a regression file): every case here must be
# reported, so that a runner that passes everything is caught.
boardsize 9
play b E5

# A wrong answer: reported as FAILED.
1 countlib E5
#? [3]

# A known failure that passes: reported as UNEXPECTED PASS.
2 countlib E5
#? [4]*

# A negation that does not hold: reported as FAILED.
3 countlib E5
#? [!4]

# A narrowed board answer that differs: reported as FAILED.
4 pebblix-liberties @E5
#? [3]

# A known failure that still fails: listed, not an error.
5 countlib E5
#? [5]*
