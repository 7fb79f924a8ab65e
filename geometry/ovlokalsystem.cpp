/*
 * Validates, fills, reads and writes the definition of a local coordinate system. Check runs its
 * tests in a fixed order, so the first failure decides the status; SetFromPointList and
 * FixAxisCode change fields in place without calling it. Read and Write handle the fields in the
 * same order, which has to stay matched for a written record to be read again.
 */
#include "ovlokalsystem.h"

#include "ovpointlist.h"
#include "ovreader.h"
#include "ovwriter.h"

#include <ostream>

namespace {

// The number 0 gets no special treatment here; callers that mean "not given" by it have to test
// for it first.
bool InList(const OvPointList& list, unsigned number) {
    return list.FindByNumber(number, 0, nullptr) != nullptr;
}

} // namespace

OvLokalSystem::OvLokalSystem()
    : firstAxis(AxisX), axisPoint1(0), axisPoint2(0), planeCode(PlaneXY), axisPoint3(0),
      originPoint(0), origin{0.0, 0.0, 0.0} {}

OvLokalSystem::~OvLokalSystem() = default;

bool OvLokalSystem::Check(int& status, OvPointList* list, bool strict) const {
    auto fail = [&status](int code) {
        status = code;
        return false;
    };
    for (const DistancePair& pair : pairs)
        if (pair.InUse() && pair.a == pair.b) return fail(StatusSamePointTwice);
    // A new record fails here, since its three axis points are all 0 and therefore equal.
    if (axisPoint1 == axisPoint2 || axisPoint1 == axisPoint3 || axisPoint2 == axisPoint3)
        return fail(StatusAxisPoints);
    // Both numbers have to be given before the distance counts: the pair (5, 6) with distance 0
    // fails, the pair (5, 0) with distance 0 passes.
    for (const DistancePair& pair : pairs)
        if (pair.a != 0 && pair.b != 0 && pair.distance == 0.0) return fail(StatusDistance);
    if (list) {
        // These four are looked up even when they are 0, so an origin point of 0 fails unless the
        // list has a point of that number.
        for (unsigned number : {axisPoint1, axisPoint2, axisPoint3, originPoint})
            if (!InList(*list, number)) return fail(StatusPointMissing);
        if (strict) {
            for (const DistancePair& pair : pairs)
                for (unsigned number : {pair.a, pair.b})
                    if (number != 0 && !InList(*list, number)) return fail(StatusPointMissing);
        }
    }
    if (strict) {
        bool anyPair = false;
        for (const DistancePair& pair : pairs)
            anyPair = anyPair || pair.InUse();
        if (!anyPair) return fail(StatusDistance);
    }
    return true;
}

bool OvLokalSystem::SetFromPointList(OvPointList* list) {
    if (!list) return false;
    const OvPoint* p = list->First();
    if (!p) return false;
    // The fields are stored as the points are found. A list of 7 and 8 sets axis points 1 and 2
    // and the origin point, and leaves axis point 3 at its old value.
    axisPoint1 = originPoint = p->GetNumber();
    if (!(p = list->Next(p))) return false;
    axisPoint2 = p->GetNumber();
    if (!(p = list->Next(p))) return false;
    axisPoint3 = p->GetNumber();
    return true;
}

void OvLokalSystem::FixAxisCode() {
    // Each first axis lies in two of the three planes, so one code per axis needs replacing.
    if (firstAxis == AxisX && planeCode == PlaneYZ)
        planeCode = PlaneXY;
    else if (firstAxis == AxisY && planeCode == PlaneXZ)
        planeCode = PlaneXY;
    else if (firstAxis == AxisZ && planeCode == PlaneXY)
        planeCode = PlaneYZ;
}

bool OvLokalSystem::Read(OvReaderObject& reader) {
    OvParserStream& in = reader.GetParserStream();
    OvLokalSystem read;
    read.firstAxis = in.GetInt();
    read.axisPoint1 = static_cast<unsigned>(in.GetInt());
    read.axisPoint2 = static_cast<unsigned>(in.GetInt());
    read.planeCode = in.GetInt();
    read.axisPoint3 = static_cast<unsigned>(in.GetInt());
    read.originPoint = static_cast<unsigned>(in.GetInt());
    for (double& value : read.origin)
        value = in.GetNumber();
    for (DistancePair& pair : read.pairs) {
        pair.a = static_cast<unsigned>(in.GetInt());
        pair.b = static_cast<unsigned>(in.GetInt());
        pair.distance = in.GetNumber();
    }
    *this = read;
    reader.HandBackToken();
    return true;
}

std::ostream& OvLokalSystem::Write(std::ostream& out) const {
    const double distances[] = {pairs[0].distance, pairs[1].distance, pairs[2].distance};
    // Tested before the first output, so that a refused record leaves no half-written text in the
    // stream.
    if (!ReadsBack(origin) || !ReadsBack(distances)) return RefuseRecord(out);
    const OvRecordNotation notation(out);
    out << CNumber(firstAxis) << ' ' << CNumber(axisPoint1) << ' ' << CNumber(axisPoint2)
        << NewLine;
    out << CNumber(planeCode) << ' ' << CNumber(axisPoint3) << ' ' << NewLine;
    out << CNumber(originPoint);
    for (double value : origin)
        out << Column21 << CNumber(value);
    out << NewLine;
    for (int k = 0; k < 3; ++k) {
        const DistancePair& pair = pairs[k];
        out << CNumber(pair.a) << ' ' << CNumber(pair.b) << Column21 << CNumber(pair.distance);
        if (k < 2) out << NewLine;
    }
    return out;
}
