# Empty dependencies file for morvane_engine.
# This may be replaced when dependencies are built.
