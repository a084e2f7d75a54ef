# Empty custom commands generated dependencies file for morvane_dist.
# This may be replaced when dependencies are built.
