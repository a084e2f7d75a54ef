#!/usr/bin/env python3
"""Writes resources/prefab/Breaker/Breaker_Levels: Breaker's levels.

Each level is a symmetric shape from a small family of patterns, filled with
brick codes by a difficulty that grows with the level number: more rows, more
two-hit bricks, then three- and five-hit bricks and steel obstacles. Levels
1-80 use the 11 columns of the large lattice, levels from 81 on the 13 columns
of the small one. Deterministic: run it again and the file comes out the same.

Every counted brick must be reachable: the ball is wider than the gap between
two neighbouring cells of either lattice and than the gap between the outer
columns and the side walls, so steel (code 50) is a wall for it, while every
other brick is broken on the way. A brick whose cell cannot be joined to the
open field below the bricks by a path of cells without steel (the corridor
above the top row counts as such cells) could never break, and its level never
end. Steel that would seal a brick in is made a brick of the level's colour; a
level still sealed after that is refused, and nothing is written.
"""
import random
import sys

LEVELS = 120
SMALL_FROM = 81

def mirror(rows, cols, half):
    """Builds a full mask from a function of (row, col) over the left half."""
    mask = [[False] * cols for _ in range(rows)]
    for r in range(rows):
        for c in range((cols + 1) // 2):
            if half(r, c):
                mask[r][c] = mask[r][cols - 1 - c] = True
    return mask

def pattern(kind, rows, cols, rnd):
    mid = (cols - 1) / 2
    if kind == "block":
        return mirror(rows, cols, lambda r, c: True)
    if kind == "pyramid":
        return mirror(rows, cols, lambda r, c: c >= mid - r - 0.5 * (rows > 6))
    if kind == "funnel":
        return mirror(rows, cols, lambda r, c: c <= r + 1 or r == 0)
    if kind == "diamond":
        h = (rows - 1) / 2
        return mirror(rows, cols, lambda r, c: abs(r - h) / (h + 0.5) + abs(c - mid) / (mid + 0.5) <= 1.05)
    if kind == "stripes":
        return mirror(rows, cols, lambda r, c: r % 2 == 0)
    if kind == "columns":
        return mirror(rows, cols, lambda r, c: c % 2 == 0)
    if kind == "checker":
        return mirror(rows, cols, lambda r, c: (r + c) % 2 == 0)
    if kind == "frame":
        return mirror(rows, cols, lambda r, c: r in (0, rows - 1) or c in (0, 2) or (r == rows // 2 and c >= mid - 1))
    if kind == "arch":
        return mirror(rows, cols, lambda r, c: r < 2 or c < 2)
    if kind == "waves":
        return mirror(rows, cols, lambda r, c: (r + (c // 2)) % 3 != 2)
    if kind == "cross":
        return mirror(rows, cols, lambda r, c: abs(c - mid) <= 1 or abs(r - rows // 2) <= 0 or r == 0)
    if kind == "invader":
        art = ["..#.....#..",
               "...#...#...",
               "..#######..",
               ".##.###.##.",
               "###########",
               "#.#######.#",
               "#.#.....#.#",
               "...##.##..."]
        off = (cols - 11) // 2
        mask = [[False] * cols for _ in range(rows)]
        for r, line in enumerate(art[:rows]):
            for c, ch in enumerate(line):
                mask[r][c + off] = ch == "#"
        return mask
    if kind == "heart":
        art = {11: [".##.....##.",
                    "####...####",
                    "###########",
                    "###########",
                    ".#########.",
                    "..#######..",
                    "...#####...",
                    "....###....",
                    ".....#....."],
               13: [".###.....###.",
                    "#####...#####",
                    "#############",
                    "#############",
                    ".###########.",
                    "..#########..",
                    "...#######...",
                    "....#####....",
                    ".....###.....",
                    "......#......"]}[cols]
        mask = [[False] * cols for _ in range(rows)]
        for r, line in enumerate(art[:rows]):
            for c, ch in enumerate(line):
                mask[r][c] = ch == "#"
        return mask
    if kind == "scatter":
        cells = [[rnd.random() < 0.55 for _ in range((cols + 1) // 2)] for _ in range(rows)]
        return mirror(rows, cols, lambda r, c: cells[r][c])
    raise ValueError(kind)

KINDS = ["block", "pyramid", "stripes", "diamond", "columns", "checker", "funnel",
         "frame", "arch", "waves", "cross", "invader", "heart", "scatter"]

def level(n, rnd):
    small = n >= SMALL_FROM
    cols = 13 if small else 11
    # Difficulty 0..1 within each lattice; the small lattice starts harder.
    if small:
        d = 0.55 + 0.45 * (n - SMALL_FROM) / max(1, LEVELS - SMALL_FROM)
    else:
        d = (n - 1) / (SMALL_FROM - 2)
    max_rows = 12 if small else 10
    rows = min(max_rows, 3 + int(d * (max_rows - 2)) + rnd.randint(0, 1))
    kind = KINDS[(n - 1) % len(KINDS)] if n > 3 else ["block", "stripes", "pyramid"][n - 1]
    mask = pattern(kind, rows, cols, rnd)
    if not any(any(r) for r in mask):
        mask = pattern("block", rows, cols, rnd)
    grid = [[0] * cols for _ in range(rows)]
    # Two colours per level, by row bands, so each shape reads clearly.
    palette = rnd.sample(range(1, 10), 3)
    p_two = min(0.75, max(0.0, d * 0.9 - 0.05))
    p_three = 0.0 if n < 12 else min(0.18, 0.02 + d * 0.16)
    p_five = 0.0 if n < 25 else min(0.12, 0.01 + d * 0.11)
    p_steel = 0.0 if n < 8 else min(0.12, 0.02 + d * 0.1)
    for r in range(rows):
        colour = palette[(r // 2) % len(palette)]
        for c in range((cols + 1) // 2):
            if not mask[r][c]:
                continue
            roll = rnd.random()
            if roll < p_steel and r >= 1:
                code = 50
            elif roll < p_steel + p_five:
                code = 22
            elif roll < p_steel + p_five + p_three:
                code = 19
            elif roll < p_steel + p_five + p_three + p_two:
                code = colour + 9
            else:
                code = colour
            grid[r][c] = grid[r][cols - 1 - c] = code
    # Every level keeps bricks to break.
    if not any(0 < v < 50 for row in grid for v in row):
        grid[0][cols // 2] = palette[0]
    # Steel next to a sealed brick becomes a brick, mirrored, until none is sealed.
    for _ in range(rows * cols):
        sealed = sealed_bricks(grid, cols)
        if not sealed:
            break
        r, c = sealed[0]
        for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            rr, cc = r + dr, c + dc
            if 0 <= rr < rows and 0 <= cc < cols and grid[rr][cc] == STEEL:
                grid[rr][cc] = grid[rr][cols - 1 - cc] = palette[0]
    return grid

STEEL = 50

def counted(code):
    return 1 <= code <= 26

def sealed_bricks(grid, cols):
    """The counted bricks the ball can never reach, as (row, column) pairs.

    A flood from the open field below the rows through every cell that holds no
    steel, with a corridor row above the top row; the side walls close the
    lattice's ends."""
    rows = len(grid)
    def open_cell(r, c):
        if r < 0 or r >= rows:
            return True
        return grid[r][c] != STEEL
    seen = set()
    todo = [(rows, c) for c in range(cols)]
    while todo:
        r, c = todo.pop()
        if (r, c) in seen or not (-1 <= r <= rows and 0 <= c < cols) or not open_cell(r, c):
            continue
        seen.add((r, c))
        todo += [(r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)]
    return [(r, c) for r in range(rows) for c in range(cols)
            if counted(grid[r][c]) and (r, c) not in seen]

def main(path):
    rnd = random.Random(2026)
    lines = ["-- Breaker levels: each block of rows below a separator is one level --"]
    for n in range(1, LEVELS + 1):
        grid = level(n, rnd)
        sealed = sealed_bricks(grid, len(grid[0]))
        if sealed:
            sys.exit("level %d: the bricks at %s can never be reached; nothing written"
                     % (n, ", ".join("row %d column %d" % rc for rc in sealed)))
        for row in grid:
            lines.append(",".join(str(v) for v in row))
        lines.append("-- level %d --" % n)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/prefab/Breaker/Breaker_Levels")
