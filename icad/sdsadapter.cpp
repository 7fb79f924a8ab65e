/*
 * Moves a drawing by a 4 x 4 matrix whose shift sits in the last column. The matrix has to be
 * filled with the identity first, because the translation helper writes three entries only.
 * TransformDrawing then walks the entities, lets the layer filter decide on each one's data and
 * gathers the accepted ones, so that a single call applies the matrix to them.
 */
#include "sdsadapter.h"

#include "ovpoint.h"

void SetIdentitySdsMatrix(sds_matrix m) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = 0.0;
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1.0;
}

bool IsIdentitySdsMatrix(const sds_matrix m) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            if (j != i && m[i][j] != 0.0) return false;
        // A NaN compares unequal to 1.0 and is refused here; -0.0 off the diagonal equals 0.0 and
        // passes.
        if (m[i][i] != 1.0) return false;
    }
    return true;
}

void SetTranslationSdsMatrix(sds_matrix m, const OvPoint& first, const OvPoint& second) {
    m[0][3] = second.GetX() - first.GetX();
    m[1][3] = second.GetY() - first.GetY();
    m[2][3] = second.GetZ() - first.GetZ();
}

sds_resbuf* FindGroupCode(sds_resbuf* chain, short group, sds_resbuf** before) {
    sds_resbuf* previous = nullptr;
    // previous takes the old rb before rb advances; in the other order it would name the match
    // itself.
    for (sds_resbuf* rb = chain; rb; previous = rb, rb = rb->rbnext) {
        if (rb->restype == group) {
            if (before) *before = previous;
            return rb;
        }
    }
    if (before) *before = previous;
    return nullptr;
}

bool IsEntityTransformable(sds_resbuf* entity) {
    const sds_resbuf* layer = FindGroupCode(entity, 8);
    if (!layer || !layer->resval.rstring) return true;
    sds_resbuf* record = sds_tblsearch("LAYER", layer->resval.rstring, 0);
    if (!record) return true;
    const sds_resbuf* flags = FindGroupCode(record, 70);
    const sds_resbuf* colour = FindGroupCode(record, 62);
    const bool frozen = flags && (flags->resval.rint & 1) != 0;
    const bool off = colour && colour->resval.rint < 0;
    // Released whatever the layer's state, so that no record stays alive per skipped entity.
    sds_relrb(record);
    return !frozen && !off;
}

void TransformDrawing(sds_matrix m) {
    sds_printf("\nZeichnung transformieren:");
    // Stays {0, 0} until a successful sds_ssadd fills it, so with nothing accepted sds_xformss
    // receives that pair.
    sds_name set = {0, 0};
    int count = 0;
    sds_name entity = {0, 0};
    for (int status = sds_entnext(nullptr, entity); status == RTNORM;
         status = sds_entnext(entity, entity)) {
        sds_resbuf* data = sds_entget(entity);
        // Only an entity that is in the set is counted.
        if (data && IsEntityTransformable(data) && sds_ssadd(entity, set, set) == RTNORM) ++count;
        sds_relrb(data);
    }
    const int result = sds_xformss(set, m);
    if (result == RTNORM)
        sds_printf("\n%d Zeichenelemente transformiert\n", count);
    else
        sds_printf("\nError Transform %d", result);
    sds_ssfree(set);
}

void SendCommandToHost(const CString& text) {
    sds_sendmessage(text.GetString());
}
