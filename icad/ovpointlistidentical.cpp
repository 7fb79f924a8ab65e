// The list operation that only this module has.
#include "ovpointlist.h"

int OvPointList::CollectIdenticalPoints(const OvPointList* first, const OvPointList* second,
                                        OvPointList* result) {
    if (!first || !second || !result) return 0;
    // Found points leave the working copy, so that each point of the second list matches once.
    OvPointList working;
    second->CopyTo(&working);
    int count = 0;
    // Up to the first list's last point as it is now: the result may be the first list itself.
    const OvPoint* const last = first->Last();
    for (const OvPoint* point = first->First(); point; point = Next(point)) {
        if (OvPoint* found = working.FindByNumber(point->GetNumber(), 0, nullptr)) {
            ++count;
            result->AddCopy(*point);
            delete working.Remove(found);
        }
        if (point == last) break;
    }
    return count;
}
