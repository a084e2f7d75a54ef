# Empty dependencies file for morvane_platform.
# This may be replaced when dependencies are built.
