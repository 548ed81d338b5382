"""Jigsaw cut of a picture into cols x rows pieces with tabs and blanks.

Every inner edge is one curve shared by the two pieces beside it (one gets the tab, the
other the blank), so the pieces fit together exactly. Edges are flattened into polylines,
which lets a piece walk a shared edge backwards without any curve algebra.
"""

# One edge from (0, 0) to (1, 0); y is the bulge across the edge, in units of the
# edge's length. Cubic segments: (control 1, control 2, end).
_TAB = [
    ((0.20, 0.00), (0.36, 0.00), (0.40, 0.02)),
    ((0.44, 0.04), (0.43, 0.08), (0.39, 0.12)),
    ((0.33, 0.19), (0.38, 0.30), (0.50, 0.30)),
    ((0.62, 0.30), (0.67, 0.19), (0.61, 0.12)),
    ((0.57, 0.08), (0.56, 0.04), (0.60, 0.02)),
    ((0.64, 0.00), (0.80, 0.00), (1.00, 0.00)),
]
_SAMPLES = 16


def _flatten(sign):
    pts = [(0.0, 0.0)]
    x0, y0 = 0.0, 0.0
    for (x1, y1), (x2, y2), (x3, y3) in _TAB:
        for k in range(1, _SAMPLES + 1):
            t = k / _SAMPLES
            u = 1 - t
            x = u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3
            y = u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3
            pts.append((x, sign * y))
        x0, y0 = x3, y3
    return pts


class Cut:
    """The cut of a w x h picture into cols x rows pieces, numbered 1.. row by row."""

    def __init__(self, w, h, cols, rows, seed=7):
        self.w, self.h, self.cols, self.rows = w, h, cols, rows
        self.cw, self.ch = w / cols, h / rows
        # A fixed, irregular pattern of tab directions (a small linear congruential
        # sequence) so that neighbouring pieces look different from each other.
        state = seed
        def flip():
            nonlocal state
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            return 1 if (state >> 16) & 1 else -1
        self.h_sign = [[flip() for _ in range(cols)] for _ in range(rows - 1)]
        self.v_sign = [[flip() for _ in range(cols - 1)] for _ in range(rows)]

    def _h_edge(self, r, c):
        """Edge below row r, column c, left to right, in picture coordinates (y down)."""
        y = (r + 1) * self.ch
        x0 = c * self.cw
        return [(x0 + t * self.cw, y + s * self.cw) for t, s in _flatten(self.h_sign[r][c])]

    def _v_edge(self, r, c):
        """Edge right of column c, row r, top to bottom."""
        x = (c + 1) * self.cw
        y0 = r * self.ch
        return [(x + s * self.ch, y0 + t * self.ch) for t, s in _flatten(self.v_sign[r][c])]

    def outline(self, n):
        """Closed polygon of piece n (1-based) in picture coordinates."""
        r, c = divmod(n - 1, self.cols)
        x0, y0 = c * self.cw, r * self.ch
        x1, y1 = x0 + self.cw, y0 + self.ch
        pts = []
        pts += self._h_edge(r - 1, c) if r > 0 else [(x0, y0), (x1, y0)]
        pts += self._v_edge(r, c) if c < self.cols - 1 else [(x1, y0), (x1, y1)]
        pts += list(reversed(self._h_edge(r, c))) if r < self.rows - 1 else [(x1, y1), (x0, y1)]
        pts += list(reversed(self._v_edge(r, c - 1))) if c > 0 else [(x0, y1), (x0, y0)]
        return pts

    def svg_path(self, n):
        pts = self.outline(n)
        return "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in pts) + " Z"

    def count(self):
        return self.cols * self.rows
