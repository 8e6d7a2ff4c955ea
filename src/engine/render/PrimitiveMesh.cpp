#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Low-poly on purpose: facets read well at phone size and keep vertex work small.
constexpr int kRoundSides = 16;
constexpr int kSphereRings = 8;

class Builder {
public:
    std::uint32_t Vertex(Vector3 p, Vector3 n) {
        mesh_.vertices.push_back({p, n.Normalized()});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh_.indices.push_back(a);
        mesh_.indices.push_back(b);
        mesh_.indices.push_back(c);
    }
    /// A flat quad with its own four vertices; corners in any rotational order.
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        const auto ia = Vertex(a, n), ib = Vertex(b, n), ic = Vertex(c, n), id = Vertex(d, n);
        Triangle(ia, ib, ic);
        Triangle(ia, ic, id);
    }
    void FlatTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
        Triangle(Vertex(a, n), Vertex(b, n), Vertex(c, n));
    }

    PrimitiveMesh Finish() {
        // Fix the winding per triangle against the average vertex normal: the generators
        // then only describe geometry, and one rule decides what the GPU calls the front.
        auto& v = mesh_.vertices;
        auto& idx = mesh_.indices;
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vector3 a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
            const Vector3 n = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) > 0) std::swap(idx[t + 1], idx[t + 2]);
        }
        return std::move(mesh_);
    }

private:
    PrimitiveMesh mesh_;
};

void AddBox(Builder& b) {
    const float h = 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 n = axes[axis];
        const Vector3 u = axes[(axis + 1) % 3];
        const Vector3 w = axes[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 c = n * (h * sign);
            b.Quad(c + (u + w) * h, c + (u - w) * h, c - (u + w) * h, c + (w - u) * h, n * sign);
        }
    }
}

Vector3 Ring(int i, float radius, float y) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kRoundSides);
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

void AddDisc(Builder& b, float y, float radius, Vector3 n) {
    const auto centre = b.Vertex({0, y, 0}, n);
    std::uint32_t first = 0, prev = 0;
    for (int i = 0; i <= kRoundSides; ++i) {
        const auto cur = i < kRoundSides ? b.Vertex(Ring(i, radius, y), n) : first;
        if (i == 0) first = cur;
        if (i > 0) b.Triangle(centre, prev, cur);
        prev = cur;
    }
}

void AddCylinder(Builder& b) {
    const float r = 0.5f, h = 0.5f;
    // Smooth sides (shared normals around), flat caps: the classic low-poly pillar.
    std::vector<std::uint32_t> top, bottom;
    for (int i = 0; i < kRoundSides; ++i) {
        const Vector3 side = Ring(i, 1.0f, 0);
        top.push_back(b.Vertex(Ring(i, r, h), side));
        bottom.push_back(b.Vertex(Ring(i, r, -h), side));
    }
    for (int i = 0; i < kRoundSides; ++i) {
        const int j = (i + 1) % kRoundSides;
        b.Triangle(bottom[i], top[i], top[j]);
        b.Triangle(bottom[i], top[j], bottom[j]);
    }
    AddDisc(b, h, r, {0, 1, 0});
    AddDisc(b, -h, r, {0, -1, 0});
}

// A latitude/longitude sphere, optionally split at the equator and pulled apart by
// `stretch` on each side: with stretch 0.5 the two halves and a cylinder between them
// make the capsule.
void AddRoundBody(Builder& b, float stretch) {
    const float r = 0.5f;
    const int rings = kSphereRings;  // latitude bands per full sphere
    std::vector<std::vector<std::uint32_t>> rows;
    auto addRow = [&](float lat, float yShift) {
        std::vector<std::uint32_t> row;
        for (int i = 0; i <= kRoundSides; ++i) {
            const float lon = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kRoundSides);
            const Vector3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            row.push_back(b.Vertex(n * r + Vector3{0, yShift, 0}, n));
        }
        rows.push_back(std::move(row));
    };
    for (int k = 0; k <= rings; ++k) {
        const float lat = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(rings);
        if (stretch > 0 && k == rings / 2) {
            addRow(lat, -stretch);  // equator of the lower half
            addRow(lat, stretch);   // equator of the upper half; the band between is the cylinder
            continue;
        }
        addRow(lat, lat < 0 ? -stretch : stretch);
    }
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
        for (int i = 0; i < kRoundSides; ++i) {
            const auto a = rows[k][i], bb = rows[k][i + 1], c = rows[k + 1][i + 1], d = rows[k + 1][i];
            // Poles collapse a quad into a triangle; drop the degenerate half.
            if (k != 0) b.Triangle(a, bb, c);
            if (k + 2 != rows.size()) b.Triangle(a, c, d);
        }
    }
}

void AddPlane(Builder& b) {
    const float h = 0.5f;
    b.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, {0, 1, 0});
}

void AddRamp(Builder& b) {
    const float h = 0.5f;
    const Vector3 fbl{-h, -h, -h}, fbr{h, -h, -h};               // front bottom
    const Vector3 bbl{-h, -h, h}, bbr{h, -h, h};                 // back bottom
    const Vector3 btl{-h, h, h}, btr{h, h, h};                   // back top
    b.Quad(fbl, fbr, bbr, bbl, {0, -1, 0});                      // bottom
    b.Quad(bbl, bbr, btr, btl, {0, 0, 1});                       // back
    b.Quad(fbl, fbr, btr, btl, Vector3{0, 1, -1}.Normalized());  // slope
    b.FlatTriangle(fbl, bbl, btl, {-1, 0, 0});                   // left
    b.FlatTriangle(fbr, bbr, btr, {1, 0, 0});                    // right
}

}  // namespace

PrimitiveMesh MakePrimitiveMesh(PrimitiveShape shape) {
    Builder b;
    switch (shape) {
        case PrimitiveShape::Box:
            AddBox(b);
            break;
        case PrimitiveShape::Cylinder:
            AddCylinder(b);
            break;
        case PrimitiveShape::Capsule:
            AddRoundBody(b, 0.5f);
            break;
        case PrimitiveShape::Sphere:
            AddRoundBody(b, 0.0f);
            break;
        case PrimitiveShape::Plane:
            AddPlane(b);
            break;
        case PrimitiveShape::Ramp:
            AddRamp(b);
            break;
    }
    return b.Finish();
}

}  // namespace Engine
