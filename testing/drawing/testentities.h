// Test helper: the host's entity listing (dbmodel::ListEntities, cadsim's @entities) parsed into
// its fields and points, and the similarities the transformation tests move drawings by.
#pragma once

#include "gemat3d.h"

#include <Eigen/Geometry>

#include <sstream>
#include <string>
#include <vector>

// One listed entity.
struct Listed {
    std::string handle, kind, owner, layer;
    std::vector<Eigen::Vector3d> points;
    std::vector<std::string> rest; // radius and other words
};

inline Listed ParseListed(const std::string& line) {
    std::istringstream in(line);
    Listed e;
    in >> e.handle >> e.kind >> e.owner >> e.layer;
    std::string word;
    while (in >> word) {
        double x, y, z;
        char c1, c2;
        std::istringstream w(word);
        if (w >> x >> c1 >> y >> c2 >> z && c1 == ',' && c2 == ',')
            e.points.emplace_back(x, y, z);
        else
            e.rest.push_back(word);
    }
    return e;
}

// The entity lines of a text (lines that begin with a hexadecimal handle and a kind).
inline std::vector<Listed> ParseListing(const std::vector<std::string>& lines) {
    std::vector<Listed> all;
    for (const std::string& line : lines)
        all.push_back(ParseListed(line));
    return all;
}

// Entities on the sample drawing's frozen, off and locked layers.
inline bool OnSpecialLayer(const Listed& e) {
    return e.layer == "Gefroren" || e.layer == "Aus" || e.layer == "Gesperrt";
}

inline AcGeMatrix3d FromEigen(const Eigen::Matrix4d& e) {
    AcGeMatrix3d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) = e(i, j);
    return m;
}
