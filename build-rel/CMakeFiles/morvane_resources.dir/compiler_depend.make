# Empty custom commands generated dependencies file for morvane_resources.
# This may be replaced when dependencies are built.
