"""Rectangle packing for sprite sheets (MaxRects, best short side fit).

Rotation by 90 degrees is allowed only when the caller asks for it; sheets first try
to pack without it so that most frames stay upright.
"""


class MaxRects:
    def __init__(self, width, height, allow_rotate):
        self.width = width
        self.height = height
        self.allow_rotate = allow_rotate
        self.free = [(0, 0, width, height)]

    def insert(self, w, h):
        """Places a w x h rectangle; answers (x, y, rotated) or None when it does not fit."""
        best = None
        for fx, fy, fw, fh in self.free:
            for rw, rh, rot in ((w, h, False), (h, w, True)):
                if rot and (not self.allow_rotate or w == h):
                    continue
                if rw <= fw and rh <= fh:
                    # Bottom-left rule: the lowest top edge wins, so a tall bin
                    # fills from the top and its used height is the texture height.
                    key = (fy + rh, fx, min(fw - rw, fh - rh))
                    if best is None or key < best[0]:
                        best = (key, fx, fy, rw, rh, rot)
        if best is None:
            return None
        _, x, y, rw, rh, rot = best
        self._split(x, y, rw, rh)
        return x, y, rot

    def _split(self, x, y, w, h):
        out = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                out.append((fx, fy, fw, fh))
                continue
            if x > fx:
                out.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                out.append((x + w, fy, fx + fw - (x + w), fh))
            if y > fy:
                out.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                out.append((fx, y + h, fw, fy + fh - (y + h)))
        # Drop free rectangles contained in others.
        pruned = []
        for i, a in enumerate(out):
            contained = False
            for j, b in enumerate(out):
                if i != j and a[0] >= b[0] and a[1] >= b[1] and \
                        a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]:
                    if a != b or i > j:
                        contained = True
                        break
            if not contained:
                pruned.append(a)
        self.free = pruned


def pack(sizes, max_side=2048, padding=2, step=64):
    """Packs rectangles (w, h) into the smallest texture found; answers
    (tex_w, tex_h, placements) with placements[i] = (x, y, rotated), or raises ValueError.
    """
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    widest = max(w for w, h in sizes)
    best = None
    for allow_rotate in (False, True):
        for tw in range(step, max_side + 1, step):
            if tw < widest and not allow_rotate:
                continue
            bins = MaxRects(tw + padding, max_side + padding, allow_rotate)
            placements = [None] * len(sizes)
            used_h = 0
            ok = True
            for i in order:
                w, h = sizes[i]
                spot = bins.insert(w + padding, h + padding)
                if spot is None:
                    ok = False
                    break
                placements[i] = spot
                used_h = max(used_h, spot[1] + (w if spot[2] else h))
            if not ok:
                continue
            th = -(-used_h // 4) * 4
            key = (tw * th, abs(tw - th))
            if best is None or key < best[0]:
                best = (key, tw, th, placements)
        if best is not None:
            return best[1], best[2], best[3]
    raise ValueError(f"{len(sizes)} frames do not fit in {max_side}x{max_side}")
