"""Writes siteplan.dxf, the demo's small site plan in local coordinates (metres, release 2000).

Run with Debian's own interpreter and python3-ezdxf: /usr/bin/python3 examples/siteplan.py
"""
import os

import ezdxf

doc = ezdxf.new("R2000")
doc.header["$INSUNITS"] = 6
doc.linetypes.add("GESTRICHELT", pattern=[1.5, 1.0, -0.5], description="Gestrichelt __ __")
doc.layers.add("Vermessung", color=1)
doc.layers.add("Gebaeude", color=5)
doc.layers.add("Garten", color=3)
doc.layers.add("Grenze", color=6, linetype="GESTRICHELT")
doc.layers.add("Entwurf", color=2).freeze()
doc.layers.add("Leitungen", color=4).off()
doc.layers.add("Bestand", color=8).lock()

tree = doc.blocks.new("Baum")
tree.add_circle((0, 0), 1.5, dxfattribs={"color": 0})
tree.add_line((-1.5, 0), (1.5, 0), dxfattribs={"color": 0})
tree.add_line((0, -1.5), (0, 1.5), dxfattribs={"color": 0})

msp = doc.modelspace()
# The three survey points that the demo picks.
for x, y in ((0, 0), (40, 0), (40, 30)):
    msp.add_point((x, y, 0), dxfattribs={"layer": "Vermessung"})
msp.add_lwpolyline([(0, 0), (40, 0), (40, 30), (0, 30)], close=True, dxfattribs={"layer": "Grenze"})
msp.add_lwpolyline([(10, 10), (25, 10), (25, 20), (10, 20)], close=True,
                   dxfattribs={"layer": "Gebaeude"})
msp.add_text("Wohnhaus", dxfattribs={"insert": (11, 21), "height": 1.5, "layer": "Gebaeude"})
msp.add_circle((32, 22), 2.0, dxfattribs={"layer": "Garten"})
msp.add_arc((5, 25), 3.0, 0, 90, dxfattribs={"layer": "Garten"})
for x, y in ((30, 5), (34, 8), (5, 8)):
    msp.add_blockref("Baum", (x, y), dxfattribs={"layer": "Garten"})
msp.add_line((0, 15), (40, 15), dxfattribs={"layer": "Leitungen"})
msp.add_line((20, 0), (20, 30), dxfattribs={"layer": "Entwurf"})
msp.add_line((0, 32), (40, 32), dxfattribs={"layer": "Bestand"})
doc.layout().add_text("Lageplan 1:200", dxfattribs={"insert": (20, 20), "height": 5})
doc.saveas(os.path.join(os.path.dirname(os.path.abspath(__file__)), "siteplan.dxf"))
