# Empty dependencies file for morvane_vorovuv.
# This may be replaced when dependencies are built.
