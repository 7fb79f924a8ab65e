"""Independent checks of the DXF drawings that cadsim reads and writes, through ezdxf.

Run with Debian's own interpreter (/usr/bin/python3), which sees Debian's python3-ezdxf.

    dxfcheck.py make FILE [--r12] [--crlf]
        Writes a small drawing with ezdxf: layers that are frozen, off and locked, a dashed
        linetype, a block with references, entities in their own tilted planes, polyface and
        polygon meshes, extended data of a registered application, paper space, and kinds the
        host does not model (hatch, multi-line text, ellipse, spline, a block reference with
        attributes). --crlf ends its lines with CR LF.

    dxfcheck.py compare BEFORE AFTER M00 M01 ... M23 [--whole-drawing]
        Checks that AFTER is BEFORE moved by the similarity M (three rows of a 4 x 4 matrix
        that maps column vectors, p' = M p): every model-space entity on a layer that is not
        frozen, off or locked has its points (in world coordinates, entities in their own
        plane converted by ezdxf, a mesh's vertices, the world positions of its extended data)
        at M's image of BEFORE's, within 1e-9 of the coordinate magnitude; the entities on the
        other layers, in paper space and in block definitions are where they were; layers,
        colours, block names, a mesh's faces and sizes and the other values of extended data
        are kept. With --whole-drawing the entities of paper space move too, and locked layers
        move. Kinds the host does not model are left out of BEFORE's entities. Prints what
        differs and exits with 1.

    dxfcheck.py case NAME FILE [N [M]]
        Writes one of the drawings of other programs' and hostile drawings that the host's
        tests open (see CASES below): code pages, radius 0, a layer colour of 0, a stray
        ENDSEC, a NUL byte, many layers and blocks (N of each), nested block references (N
        deep, M references each), huge angles and coordinates, the special codes of texts and
        the properties of entities that a round trip keeps or reports.

    dxfcheck.py audit FILE
        Runs ezdxf's audit of the drawing: prints each fix and error it reports, a line each,
        and exits with 1 when there is one.

    dxfcheck.py facts FILE
        Prints what ezdxf reads of the drawing, a line each: $DWGCODEPAGE, the layers, the text
        styles, the blocks and every modelled entity of model space with its layer, linetype,
        lineweight, true colour, linetype scale and, for a text, its content, style, alignment,
        width factor and generation flags.
"""

import math
import re
import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment
from ezdxf.math import OCS, Vec3
from ezdxf.tools import codepage

MODELLED = {"POINT", "LINE", "CIRCLE", "ARC", "TEXT", "LWPOLYLINE", "POLYLINE", "INSERT"}


def make(path, r12, crlf):
    doc = ezdxf.new("R12" if r12 else "R2000")
    doc.linetypes.add("GESTRICHELT", pattern=[1.5, 1.0, -0.5], description="Gestrichelt __ __")
    doc.layers.add("Gebaeude", color=1, linetype="GESTRICHELT")
    doc.layers.add("Gefroren", color=3).freeze()
    doc.layers.add("Aus", color=4).off()
    doc.layers.add("Gesperrt", color=5).lock()
    tree = doc.blocks.new("Baum", base_point=(1.0, 0.5, 0.0))
    tree.add_circle((1.0, 0.5), 1.5, dxfattribs={"color": 0})
    tree.add_line((-0.5, 0.5), (2.5, 0.5), dxfattribs={"layer": "Gebaeude"})
    msp = doc.modelspace()
    msp.add_point((12.5, -3.25, 1.0), dxfattribs={"layer": "Gebaeude"})
    msp.add_line((0, 0, 0), (40, 0, 2.5), dxfattribs={"color": 2})
    msp.add_circle((10, 20, 3), 2.5, dxfattribs={"extrusion": (0.6, 0.0, 0.8)})
    msp.add_circle((5, 5), 1.0, dxfattribs={"extrusion": (0.01, 0.005, 1.0)})
    msp.add_arc((1, 2, 3), 4.0, 10.0, 100.0, dxfattribs={"extrusion": (0.0, 0.6, -0.8)})
    msp.add_text("Wohnhaus", dxfattribs={"insert": (7, 8, 1), "height": 1.25, "rotation": 30,
                                          "extrusion": (0.0, 0.0, -1.0), "layer": "Gebaeude"})
    if r12:
        pline = msp.add_polyline2d([(0, 0), (10, 0), (10, 5)],
                                   dxfattribs={"elevation": (0, 0, 7.5),
                                               "extrusion": (1.0, 0.0, 0.0)})
        pline.close(True)
    else:
        msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, 0), (10, 5, 0, 0, -0.25)],
                           format="xyseb",
                           dxfattribs={"elevation": 7.5, "extrusion": (0.0, 0.8, 0.6),
                                       "closed": True})
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)]).close(True)
    msp.add_blockref("Baum", (30, 5, 1), dxfattribs={"xscale": 2, "yscale": 2, "zscale": 2,
                                                     "rotation": 45, "color": 6})
    msp.add_blockref("Baum", (35, 8, 0), dxfattribs={"extrusion": (0.0, 0.6, 0.8),
                                                     "rotation": 10})
    for y, layer in ((30, "Gefroren"), (32, "Aus"), (34, "Gesperrt")):
        msp.add_line((0, y), (10, y), dxfattribs={"layer": layer})
    doc.appids.add("OVRASCOPE")
    msp.add_line((0, 50), (10, 50)).set_xdata(
        "OVRASCOPE", [(1000, "Punkt 17"), (1002, "{"), (1070, 5), (1040, 2.5), (1011, (4, 5, 6)),
                      (1002, "}")])
    for layer in ("Gebaeude", "Gefroren"):
        faces = msp.add_polyface(dxfattribs={"layer": layer})
        faces.append_faces([[(0, 0, 0), (4, 0, 0), (4, 4, 1), (0, 4, 1)],
                            [(4, 0, 0), (6, 2, 2), (4, 4, 1)]])
        mesh = msp.add_polymesh(size=(3, 4), dxfattribs={"layer": layer})
        for i in range(3):
            for j in range(4):
                mesh.set_mesh_vertex((i, j), (10 + j, 20 + i, i * j * 0.5))
        mesh.close(False, True)
    doc.layout().add_line((0, 0), (297, 0))
    if not r12:
        hatch = msp.add_hatch(color=3)
        hatch.paths.add_polyline_path([(0, 0), (5, 0), (5, 5)])
        msp.add_mtext("Mehrzeilig")
        msp.add_ellipse((0, 0), major_axis=(3, 0), ratio=0.5)
        msp.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
        tree.add_attdef("NR", (0, 0))
        msp.add_blockref("Baum", (50, 5)).add_auto_attribs({"NR": "17"})
    doc.saveas(path)
    if crlf:
        with open(path, "rb") as f:
            text = f.read()
        with open(path, "wb") as f:
            f.write(text.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n"))


def post_process(path, change):
    """Rewrites the saved file's bytes through change(bytes) -> bytes."""
    with open(path, "rb") as f:
        text = f.read()
    with open(path, "wb") as f:
        f.write(change(text))


def case_cp1251(path):
    doc = ezdxf.new("R12")
    doc.encoding = codepage.toencoding("ANSI_1251")
    doc.layers.add("Слой", color=2)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "Слой"})
    msp.add_text("Текст", dxfattribs={"insert": (1, 1), "layer": "Слой"})
    doc.saveas(path)


def case_cp936(path):
    doc = ezdxf.new("R2000")
    doc.encoding = codepage.toencoding("ANSI_936")
    doc.layers.add("图层", color=2)
    block = doc.blocks.new("树")
    block.add_circle((0, 0), 1.0)
    msp = doc.modelspace()
    msp.add_text("中文文字", dxfattribs={"insert": (1, 1), "layer": "图层"})
    msp.add_blockref("树", (5, 5), dxfattribs={"layer": "图层"})
    doc.saveas(path)


def case_radius0(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_circle((1, 2), 0.0)
    msp.add_arc((3, 4), 0.0, 10, 80)
    msp.add_line((0, 0), (10, 10))
    doc.saveas(path)


def case_layer_repairs(path):
    doc = ezdxf.new("R2000")
    doc.layers.add("Schraffur", color=1)
    doc.layers.add("Nach Layer", color=3).dxf.linetype = "ByLayer"
    doc.modelspace().add_line((0, 0), (10, 10), dxfattribs={"layer": "Schraffur"})
    doc.saveas(path)
    # ezdxf writes no layer of colour 0, as other programs' hatch patterns have them.
    post_process(path, lambda text: re.sub(rb"(Schraffur\r?\n 70\r?\n0\r?\n 62\r?\n)1",
                                           rb"\g<1>0", text))


def case_stray_endsec(path):
    doc = ezdxf.new("R12")
    doc.modelspace().add_line((0, 0), (10, 10))
    doc.saveas(path)
    # Old QCAD files end their header twice.
    post_process(path, lambda text: text.replace(b"ENDSEC\r\n", b"ENDSEC\r\n  0\r\nENDSEC\r\n", 1)
                 if b"\r\n" in text else text.replace(b"ENDSEC\n", b"ENDSEC\n  0\nENDSEC\n", 1))


def case_nul(path):
    doc = ezdxf.new("R2000")
    doc.layers.add("ANULB")
    doc.modelspace().add_line((0, 0), (10, 10), dxfattribs={"layer": "ANULB"})
    doc.saveas(path)
    post_process(path, lambda text: text.replace(b"ANULB", b"A\0B"))


def case_many(path, n):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(n):
        layer = f"Schicht {i}"
        doc.layers.add(layer, color=1 + i % 255)
        block = doc.blocks.new(f"Block {i}")
        block.add_line((0, 0), (1, 0), dxfattribs={"layer": layer})
        msp.add_blockref(f"Block {i}", (i, 0), dxfattribs={"layer": layer})
    doc.saveas(path)


def case_nested(path, depth, width):
    """Block 0 holds a line; block k holds `width` references to block k - 1; model space
    holds one reference to block `depth`."""
    doc = ezdxf.new("R2000")
    doc.blocks.new("B0").add_line((0, 0), (1, 0))
    for k in range(1, depth + 1):
        block = doc.blocks.new(f"B{k}")
        for i in range(width):
            block.add_blockref(f"B{k - 1}", (0, i))
    doc.modelspace().add_blockref(f"B{depth}", (0, 0))
    doc.saveas(path)


def case_huge(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_arc((0, 0), 5.0, 1e20, 1e20 + 90)
    msp.add_point((1e308, -1e308))
    msp.add_line((-1e308, 0), (1e308, 0))
    doc.saveas(path)


def case_text_rotation(path):
    doc = ezdxf.new("R2000")
    doc.modelspace().add_text("gedreht", dxfattribs={"insert": (1, 1), "rotation": 1e308})
    doc.saveas(path)


def case_special(path):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    msp.add_text("%%c50 %%D %%p0.5 100%%%", dxfattribs={"insert": (0, 0)})
    # \M+1 is Shift-JIS (code page 932): 0x82A0 is HIRAGANA LETTER A.
    msp.add_text("\\M+182A0", dxfattribs={"insert": (0, 5)})
    doc.saveas(path)


def case_properties(path):
    doc = ezdxf.new("R2004", setup=["linetypes"])
    doc.styles.add("Schmal", font="DejaVuSansCondensed.ttf").dxf.width = 0.8
    doc.appids.add("OVRASCOPE")
    msp = doc.modelspace()
    text = msp.add_text("Ausgerichtet", dxfattribs={"style": "Schmal", "height": 2.0, "width": 0.8,
                                                   "text_generation_flag": 2})
    text.set_placement((1, 2), (9, 2), align=TextEntityAlignment.ALIGNED)
    msp.add_text("Mitte", dxfattribs={"insert": (0, 0)}).set_placement(
        (5, 5), align=TextEntityAlignment.MIDDLE_CENTER)
    msp.add_line((0, 0), (10, 0), dxfattribs={"linetype": "DASHED", "lineweight": 50,
                                               "true_color": ezdxf.colors.rgb2int((18, 52, 86)),
                                               "ltscale": 2.5})
    # What the host does not keep: an oblique angle, a thickness, widths, extended data with a
    # binary chunk.
    msp.add_text("Schraeg", dxfattribs={"insert": (0, 10), "oblique": 15})
    msp.add_line((0, 20), (10, 20), dxfattribs={"thickness": 3.0})
    msp.add_lwpolyline([(0, 30), (10, 30)], dxfattribs={"const_width": 0.5})
    msp.add_line((0, 40), (10, 40)).set_xdata("OVRASCOPE", [(1000, "Punkt 17"),
                                                            (1004, b"\x01\x02")])
    doc.saveas(path)


CASES = {
    "cp1251": case_cp1251,
    "cp936": case_cp936,
    "radius0": case_radius0,
    "layer-repairs": case_layer_repairs,
    "stray-endsec": case_stray_endsec,
    "nul": case_nul,
    "many": case_many,
    "nested": case_nested,
    "huge": case_huge,
    "text-rotation": case_text_rotation,
    "special": case_special,
    "properties": case_properties,
}


def facts(path):
    doc = ezdxf.readfile(path)
    print("codepage", doc.header.get("$DWGCODEPAGE", ""))
    for layer in doc.layers:
        print("layer", layer.dxf.name, layer.dxf.color, layer.dxf.linetype)
    for style in doc.styles:
        print("style", style.dxf.name, style.dxf.font, round(style.dxf.width, 12))
    for block in doc.blocks:
        if not block.is_any_layout:
            print("block", block.name)
    for e in modelled(doc.modelspace()):
        line = [e.dxftype(), e.dxf.layer, e.dxf.get("linetype", "BYLAYER").upper(),
                e.dxf.get("lineweight", -1), e.dxf.get("true_color", -1),
                round(e.dxf.get("ltscale", 1.0), 12)]
        if e.dxftype() == "TEXT":
            line += [e.dxf.text, e.dxf.style, e.dxf.halign, e.dxf.valign,
                     round(float(e.dxf.width), 12), e.dxf.text_generation_flag]
            if e.dxf.halign or e.dxf.valign:
                line += [round(c, 9) for c in e.dxf.align_point]
        print(*line)
    return 0


def audit(path):
    auditor = ezdxf.readfile(path).audit()
    for entry in auditor.fixes + auditor.errors:
        print(entry.code, entry.message)
    return 1 if auditor.fixes or auditor.errors else 0


def world(entity, point):
    return Vec3(entity.ocs().to_wcs(Vec3(point)))


def features(e):
    """The kind, layer, colour and the points in world coordinates that fix the entity."""
    t = e.dxftype()
    points, flags = [], []
    if t == "POINT":
        points = [e.dxf.location]
    elif t == "LINE":
        points = [e.dxf.start, e.dxf.end]
    elif t in ("CIRCLE", "ARC"):
        ocs, c, r = e.ocs(), Vec3(e.dxf.center), e.dxf.radius
        centre = world(e, c)
        # The centre and a point off it along the normal, as far as the radius; an arc's end
        # points fix its angles.
        points = [centre, centre + Vec3(ocs.uz) * r]
        if t == "ARC":
            points += [world(e, c + Vec3.from_deg_angle(a, r))
                       for a in (e.dxf.start_angle, e.dxf.end_angle)]
    elif t == "TEXT":
        ocs, h = e.ocs(), e.dxf.height
        p = Vec3(e.dxf.insert)
        points = [world(e, p), world(e, p + Vec3.from_deg_angle(e.dxf.rotation, h)),
                  world(e, p + Vec3.from_deg_angle(e.dxf.rotation + 90.0, h))]
        flags = [e.dxf.text]
    elif t == "POLYLINE" and e.is_poly_face_mesh:
        points = [Vec3(v.dxf.location) for v in e.vertices if not v.is_face_record]
        flags = ["polyface"] + [tuple(v.dxf.get(f"vtx{k}", 0) for k in range(4))
                                for v in e.vertices if v.is_face_record]
        t = "POLYFACE"
    elif t == "POLYLINE" and e.is_polygon_mesh:
        points = [Vec3(v.dxf.location) for v in e.vertices]
        flags = ["polymesh", e.dxf.m_count, e.dxf.n_count, e.is_m_closed, e.is_n_closed,
                 e.dxf.get("smooth_type", 0), e.dxf.get("m_smooth_density", 0),
                 e.dxf.get("n_smooth_density", 0)]
        t = "POLYMESH"
    elif t == "LWPOLYLINE" or (t == "POLYLINE" and not e.is_3d_polyline):
        if t == "LWPOLYLINE":
            vertices = [(x, y, b) for x, y, b in e.get_points("xyb")]
            elevation, closed = e.dxf.elevation, e.closed
        else:
            vertices = [(v.dxf.location.x, v.dxf.location.y, v.dxf.bulge) for v in e.vertices]
            elevation, closed = e.dxf.elevation.z, e.is_closed
        points = [world(e, (x, y, elevation)) for x, y, _ in vertices]
        # The plane's normal, as a point off the first vertex as far as the second.
        points.append(points[0] + Vec3(e.ocs().uz) * (points[1] - points[0]).magnitude)
        flags = ["polyline2d", closed] + [round(b, 12) for _, _, b in vertices]
        t = "POLYLINE2D"
    elif t == "POLYLINE":
        points = [Vec3(v.dxf.location) for v in e.vertices]
        flags = ["polyline3d", e.is_closed]
    elif t == "INSERT":
        m = e.matrix44()
        base = Vec3(e.block().block.dxf.base_point)
        # The block's origin and axes where the reference puts them.
        points = [m.transform(base + d) for d in (Vec3(), Vec3(1, 0, 0), Vec3(0, 1, 0),
                                                   Vec3(0, 0, 1))]
        flags = [e.dxf.name.upper()]
    extended(e, points, flags)
    return t, e.dxf.layer.upper(), e.dxf.color, [Vec3(p) for p in points], flags


def extended(e, points, flags):
    """The extended data: world positions (1011) among the points, every other value but the
    ones that follow the entity's matrix among the flags."""
    if not e.xdata:
        return
    for application, tags in e.xdata.data.items():
        flags.append(application.upper())
        for tag in tags:
            if tag.code == 1011:
                points.append(Vec3(tag.value))
            elif tag.code not in (1001, 1012, 1013, 1041, 1042):
                value = tag.value
                flags.append((tag.code, round(value, 12) if isinstance(value, float) else
                              tuple(value) if tag.code == 1010 else value))


def apply(m, p):
    return Vec3(*(m[r][0] * p.x + m[r][1] * p.y + m[r][2] * p.z + m[r][3] for r in range(3)))


def modelled(container):
    return [e for e in container if e.dxftype() in MODELLED]


def containers(doc):
    """Model space, paper space and the block definitions."""
    return [doc.modelspace(), doc.layout()] + [b for b in doc.blocks if not b.is_any_layout]


class Comparison:
    def __init__(self, before, after, matrix, whole_drawing):
        self.before, self.after, self.m = before, after, matrix
        self.whole_drawing = whole_drawing
        self.errors = []
        self.count = 0
        magnitude = max([abs(c) for doc in (before, after) for container in containers(doc)
                         for e in modelled(container) for p in features(e)[3] for c in p] + [1.0])
        self.tolerance = 1e-9 * magnitude

    def fail(self, text):
        self.errors.append(text)

    def entities(self, where, before, after, moved_layers):
        if len(before) != len(after):
            self.fail(f"{where}: {len(before)} entities before, {len(after)} after")
            return
        for i, (b, a) in enumerate(zip(before, after)):
            kb, lb, cb, pb, fb = features(b)
            ka, la, ca, pa, fa = features(a)
            name = f"{where} #{i} {kb} on {lb}"
            self.count += 1
            if (kb, lb, cb, fb) != (ka, la, ca, fa):
                self.fail(f"{name}: {(kb, lb, cb, fb)} became {(ka, la, ca, fa)}")
                continue
            moves = moved_layers is not None and lb in moved_layers
            for j, (p, q) in enumerate(zip(pb, pa)):
                expected = apply(self.m, p) if moves else p
                if (expected - q).magnitude > self.tolerance:
                    self.fail(f"{name} point {j}: expected {expected}, found {q}")

    def run(self):
        layers_b = {l.dxf.name.upper(): l for l in self.before.layers}
        layers_a = {l.dxf.name.upper(): l for l in self.after.layers}
        kept = set()
        for name, l in layers_b.items():
            if name not in layers_a:
                self.fail(f"layer {name} is missing")
                continue
            a = layers_a[name]
            state_b = (l.is_frozen(), l.is_off(), l.is_locked(), abs(l.dxf.color))
            state_a = (a.is_frozen(), a.is_off(), a.is_locked(), abs(a.dxf.color))
            if state_b != state_a:
                self.fail(f"layer {name}: {state_b} became {state_a}")
            if l.is_frozen() or l.is_off() or (l.is_locked() and not self.whole_drawing):
                kept.add(name)
        for container in containers(self.after):
            for e in container:
                if e.dxftype() not in MODELLED:
                    self.fail(f"{e.dxftype()} in {container.name} is not one of the host's")
        moved = set(layers_b) - kept
        self.entities("model space", modelled(self.before.modelspace()),
                      modelled(self.after.modelspace()), moved)
        self.entities("paper space", modelled(self.before.layout()),
                      modelled(self.after.layout()), moved if self.whole_drawing else None)
        for block in self.before.blocks:
            name = block.name
            if block.is_any_layout:
                continue
            if name not in self.after.blocks:
                self.fail(f"block {name} is missing")
                continue
            self.entities(f"block {name}", modelled(block), modelled(self.after.blocks[name]),
                          None)
        return self.errors


def compare(before_path, after_path, values, whole_drawing):
    matrix = [values[0:4], values[4:8], values[8:12]]
    comparison = Comparison(ezdxf.readfile(before_path), ezdxf.readfile(after_path), matrix,
                            whole_drawing)
    errors = comparison.run()
    for e in errors:
        print(e)
    if not errors:
        print(f"{comparison.count} entities compared")
    return 1 if errors else 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "make":
        make(argv[1], "--r12" in argv[2:], "--crlf" in argv[2:])
        return 0
    if argv[0:1] == ["compare"] and (len(argv) == 15 or argv[15:] == ["--whole-drawing"]):
        return compare(argv[1], argv[2], [float(v) for v in argv[3:15]], len(argv) == 16)
    if len(argv) >= 3 and argv[0] == "case" and argv[1] in CASES:
        CASES[argv[1]](argv[2], *[int(n) for n in argv[3:]])
        return 0
    if len(argv) == 2 and argv[0] == "facts":
        return facts(argv[1])
    if len(argv) == 2 and argv[0] == "audit":
        return audit(argv[1])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
