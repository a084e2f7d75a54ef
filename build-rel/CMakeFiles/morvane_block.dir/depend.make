# Empty dependencies file for morvane_block.
# This may be replaced when dependencies are built.
