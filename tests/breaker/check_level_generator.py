#!/usr/bin/env python3
"""The Breaker level generator: it writes the shipped resource byte for byte,
and refuses to write a level with a brick the ball can never reach."""
import os
import sys
import tempfile

sys.dont_write_bytecode = True

root = sys.argv[1]
sys.path.insert(0, os.path.join(root, "scripts"))
import make_breaker_levels as gen  # noqa: E402

with tempfile.TemporaryDirectory() as tmp:
    out = os.path.join(tmp, "levels")
    gen.main(out)
    shipped = os.path.join(root, "resources", "prefab", "Breaker", "Breaker_Levels")
    assert open(out, "rb").read() == open(shipped, "rb").read(), "the shipped levels are not the generator's"

    # Steel on four sides seals a brick in; the corridor above the top row does not.
    assert gen.sealed_bricks([[0, 50, 0], [50, 3, 50], [0, 50, 0]], 3) == [(1, 1)]
    assert gen.sealed_bricks([[3, 50, 0], [50, 0, 0]], 3) == []

    sealed = os.path.join(tmp, "sealed")
    gen.level = lambda n, rnd: [[0, 50, 0], [50, 3, 50], [0, 50, 0]]
    try:
        gen.main(sealed)
    except SystemExit as e:
        assert "level 1" in str(e) and "row 1 column 1" in str(e), e
    else:
        raise AssertionError("a sealed level was written")
    assert not os.path.exists(sealed), "a refused run wrote a file"
print("ok")
