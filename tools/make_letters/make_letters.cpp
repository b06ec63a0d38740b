// Makes the 94 letter meshes that spell text in the scenes: reads each
// glyph's outline from the shipped font with stb_truetype, flattens its
// curves, fills the faces (holes included) with the GLU tessellator under
// the nonzero rule TrueType outlines use, extrudes them, and writes one glTF
// file (.gltf + .bin) per template, plus the template list the scenes use.
//
//   make_letters <font.ttf> <content dir>
//
// One em is one unit. A letter stands on its baseline with its pen origin
// at the object's origin, and reads left to right from its front (+z in
// glTF, which the game's loader keeps as the letter's front). Run by hand;
// the build never runs it.

#include <GL/glu.h>
#include <stb/stb_truetype.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "text3d/letter_table.h"

namespace {

// The faces lie at z = 0.06 and z = -0.06, so a letter is centred on its object's origin in depth.
constexpr float kDepth = 0.12f;   // thickness of a letter, em
// Each segment also becomes one side wall in extrude(), so more steps give rounder letters but
// larger meshes.
constexpr int kCurveSteps = 6;    // segments per quadratic curve
constexpr int kCubicSteps = 8;    // segments per cubic curve

struct V2 {
    double x, y;
};
using Contour = std::vector<V2>;

// An indexed triangle mesh. Positions and normals run in parallel, three floats per vertex, and
// the indices count vertices, not floats.
struct Mesh {
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<uint32_t> indices;

    // The key holds the normal as well as the position, so a corner where the face meets a side
    // wall becomes separate vertices and the edge stays sharp.
    std::map<std::array<float, 6>, uint32_t> known;  // corners shared by triangles of one face

    // Returns the index of an equal vertex if there is one, else appends it. The index is worked
    // out before the floats are added: with 12 floats stored the new vertex is 12 / 3 = 4, and
    // after the insert 15 / 3 - 1 gives the same 4.
    uint32_t vertex(std::array<float, 3> p, std::array<float, 3> n) {
        const auto [it, inserted] = known.try_emplace({p[0], p[1], p[2], n[0], n[1], n[2]}, static_cast<uint32_t>(positions.size() / 3));
        if (!inserted) return it->second;
        positions.insert(positions.end(), p.begin(), p.end());
        normals.insert(normals.end(), n.begin(), n.end());
        return static_cast<uint32_t>(positions.size() / 3 - 1);
    }
    // A triangle facing along `n` (counter-clockwise seen from outside, as glTF wants).
    void triangle(std::array<float, 3> a, std::array<float, 3> b, std::array<float, 3> c, std::array<float, 3> n) {
        const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
        const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
        const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        const double facing = cx * n[0] + cy * n[1] + cz * n[2];
        // Leaving before vertex() is called keeps unused vertices out of the mesh.
        if (std::abs(facing) < 1e-14) return;  // degenerate
        const uint32_t ia = vertex(a, n), ib = vertex(b, n), ic = vertex(c, n);
        if (facing > 0)
            indices.insert(indices.end(), {ia, ib, ic});
        else
            indices.insert(indices.end(), {ia, ic, ib});
    }
};

// The glyph's closed contours in em units.
std::vector<Contour> outline(const stbtt_fontinfo& font, int codepoint, float scale) {
    stbtt_vertex* v = nullptr;
    const int n = stbtt_GetCodepointShape(&font, codepoint, &v);
    std::vector<Contour> contours;
    V2 pen{0, 0};
    for (int i = 0; i < n; ++i) {
        const V2 to{v[i].x * scale, v[i].y * scale};
        switch (v[i].type) {
            // A move opens a new contour, and the other commands append to the latest one, so they
            // depend on a move having come first.
            case STBTT_vmove:
                contours.emplace_back();
                contours.back().push_back(to);
                break;
            case STBTT_vline:
                contours.back().push_back(to);
                break;
            case STBTT_vcurve: {
                const V2 c{v[i].cx * scale, v[i].cy * scale};
                // Starts at 1 because the point at t = 0 is the pen, already stored by the
                // previous command; the last step lands on the end point. From (0,0) with control
                // (0,1) to (1,1), step 3 has t = 0.5 and gives (0.25, 0.75).
                for (int s = 1; s <= kCurveSteps; ++s) {
                    const double t = static_cast<double>(s) / kCurveSteps, u = 1 - t;
                    contours.back().push_back({u * u * pen.x + 2 * u * t * c.x + t * t * to.x,
                                               u * u * pen.y + 2 * u * t * c.y + t * t * to.y});
                }
                break;
            }
            case STBTT_vcubic: {
                const V2 c1{v[i].cx * scale, v[i].cy * scale}, c2{v[i].cx1 * scale, v[i].cy1 * scale};
                for (int s = 1; s <= kCubicSteps; ++s) {
                    const double t = static_cast<double>(s) / kCubicSteps, u = 1 - t;
                    contours.back().push_back({u * u * u * pen.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * to.x,
                                               u * u * u * pen.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * to.y});
                }
                break;
            }
            default:
                break;
        }
        // The pen moves only after the switch, because the curve cases need the previous end point
        // as their start.
        pen = to;
    }
    // The contours hold scaled copies, so the font library's array can be released before they are
    // tidied.
    stbtt_FreeShape(&font, v);
    // Drop the closing point that repeats the first, and repeated points.
    for (Contour& c : contours) {
        Contour clean;
        // A repeated point would make an edge of no length, which has no direction to take a wall
        // normal from.
        for (const V2& p : c)
            if (clean.empty() || std::hypot(p.x - clean.back().x, p.y - clean.back().y) > 1e-7) clean.push_back(p);
        // Contours are closed by wrapping from the last point to the first, so a stored closing
        // point would add an empty edge. Stopping at one point keeps front() and back() valid.
        while (clean.size() > 1 && std::hypot(clean.front().x - clean.back().x, clean.front().y - clean.back().y) <= 1e-7)
            clean.pop_back();
        c = clean;
    }
    // Fewer than three points enclose no area.
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    return contours;
}

// What the tessellator hands back: a flat list of triangle corners.
struct Fill {
    // Each run of three entries is one triangle, which is how extrude() reads them.
    std::vector<V2> corners;
    // Owned through raw pointers: the tessellator still refers to these points until the polygon
    // ends, and fill() deletes them after that.
    std::vector<std::array<GLdouble, 3>*> made;  // points the combine step created
};

// Nothing to record here: with the edge flag callback set there are no fans or strips to tell
// apart.
void GLAPIENTRY on_begin(GLenum, void*) {}
void GLAPIENTRY on_edge_flag(GLboolean, void*) {}  // asking for flags makes the tessellator give plain triangles
// The vertex pointer is the one given to gluTessVertex or made by on_combine, and both lead to
// three doubles. Only x and y are kept, as extrude() supplies the depth.
void GLAPIENTRY on_vertex(void* vertex, void* data) {
    const GLdouble* p = static_cast<const GLdouble*>(vertex);
    static_cast<Fill*>(data)->corners.push_back({p[0], p[1]});
}
// Called where contours cross or points merge, to supply a vertex that was not in the input. The
// weights and neighbours are ignored because a vertex carries nothing but its position.
void GLAPIENTRY on_combine(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* data) {
    auto* p = new std::array<GLdouble, 3>{coords[0], coords[1], coords[2]};
    static_cast<Fill*>(data)->made.push_back(p);
    *out = p->data();
}
void GLAPIENTRY on_error(GLenum code, void*) { std::fprintf(stderr, "tessellator: %s\n", gluErrorString(code)); }

// Triangles covering the glyph's filled area.
std::vector<V2> fill(const std::vector<Contour>& contours) {
    Fill result;
    // The tessellator keeps pointers into these vectors, so they are filled completely before the
    // first vertex is passed; growing them later could move the points.
    std::vector<std::vector<std::array<GLdouble, 3>>> points;
    for (const Contour& c : contours) {
        points.emplace_back();
        for (const V2& p : c) points.back().push_back({p.x, p.y, 0});
    }
    GLUtesselator* tess = gluNewTess();
    // A hole runs against its outer contour, so the two windings cancel to 0 and it stays open,
    // while parts that overlap in the same direction add up to 2 and stay filled.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(on_begin));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(on_edge_flag));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(on_vertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(on_combine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(on_error));
    // This pointer comes back as the last argument of the callbacks, which is how they reach
    // result.
    gluTessBeginPolygon(tess, &result);
    for (auto& contour : points) {
        gluTessBeginContour(tess);
        // The first pointer gives the coordinates and the second is what on_vertex receives; here
        // both are the same point.
        for (auto& p : contour) gluTessVertex(tess, p.data(), p.data());
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    // Only possible once the polygon has ended, because on_vertex reads these points through the
    // tessellator's pointers.
    for (auto* p : result.made) delete p;
    return result.corners;
}

// Builds the solid from the flat outline: the filled area is used twice, as front and back, and
// each outline edge becomes a wall between them.
Mesh extrude(const std::vector<Contour>& contours) {
    Mesh mesh;
    const float front = kDepth / 2, back = -kDepth / 2;
    const std::vector<V2> tris = fill(contours);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Lifts corner k of the current flat triangle to depth z.
        auto at = [&](size_t k, float z) {
            return std::array<float, 3>{static_cast<float>(tris[i + k].x), static_cast<float>(tris[i + k].y), z};
        };
        mesh.triangle(at(0, front), at(1, front), at(2, front), {0, 0, 1});
        // The corners keep the front's order; triangle() reverses them to suit the opposite
        // normal.
        mesh.triangle(at(0, back), at(1, back), at(2, back), {0, 0, -1});
    }
    // TrueType keeps the filled side on the right of the direction of travel,
    // so the outward side of every edge is on its left.
    for (const Contour& c : contours)
        for (size_t i = 0; i < c.size(); ++i) {
            // The index wraps, so the last point joins the first and closes the wall.
            const V2 a = c[i], b = c[(i + 1) % c.size()];
            const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            if (len < 1e-9) continue;
            // Turning the direction (dx, dy) a quarter left gives (-dy, dx): an edge going
            // straight up gets the normal (-1, 0). Holes run the other way round, so their walls
            // face into the opening.
            const std::array<float, 3> n{static_cast<float>(-dy / len), static_cast<float>(dx / len), 0};
            const std::array<float, 3> af{float(a.x), float(a.y), front}, ab{float(a.x), float(a.y), back};
            const std::array<float, 3> bf{float(b.x), float(b.y), front}, bb{float(b.x), float(b.y), back};
            // The wall is split along the diagonal from af to bb. Both halves use one normal, so
            // they share those two vertices and the wall is shaded flat.
            mesh.triangle(af, ab, bb, n);
            mesh.triangle(af, bb, bf, n);
        }
    return mesh;
}

// Writes name.gltf and name.bin into `dir`.
bool write_gltf(const std::string& dir, const std::string& name, const Mesh& m, const std::string& label) {
    std::vector<unsigned char> bin;
    auto append = [&bin](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        bin.insert(bin.end(), p, p + bytes);
    };
    // The buffer views below find each block by these sizes, so the order of the three appends
    // must match them. With 4 vertices and 6 indices the blocks take 48, 48 and 24 bytes and the
    // indices start at byte 96.
    const size_t pos_bytes = m.positions.size() * sizeof(float);
    const size_t nor_bytes = m.normals.size() * sizeof(float);
    const size_t idx_bytes = m.indices.size() * sizeof(uint32_t);
    append(m.positions.data(), pos_bytes);
    append(m.normals.data(), nor_bytes);
    append(m.indices.data(), idx_bytes);

    // glTF requires the bounds of the position accessor. The start values lie far outside any
    // letter measured in em, so the first vertex replaces them; i % 3 picks the axis.
    std::array<float, 3> lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < m.positions.size(); ++i) {
        lo[i % 3] = std::min(lo[i % 3], m.positions[i]);
        hi[i % 3] = std::max(hi[i % 3], m.positions[i]);
    }
    using nlohmann::json;
    const size_t vertices = m.positions.size() / 3;
    json g = {
        {"asset", {{"version", "2.0"}, {"generator", "tools/make_letters from DejaVuSans.ttf"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", json::array({0})}}})},
        {"nodes", json::array({{{"name", label}, {"mesh", 0}}})},
        {"meshes", json::array({{{"name", label},
                                 {"primitives", json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}},
                                                              {"indices", 2},
                                                              {"mode", 4}}})}}})},
        {"buffers", json::array({{{"uri", name + ".bin"}, {"byteLength", bin.size()}}})},
        {"bufferViews", json::array({
                            {{"buffer", 0}, {"byteOffset", 0}, {"byteLength", pos_bytes}, {"target", 34962}},
                            {{"buffer", 0}, {"byteOffset", pos_bytes}, {"byteLength", nor_bytes}, {"target", 34962}},
                            {{"buffer", 0}, {"byteOffset", pos_bytes + nor_bytes}, {"byteLength", idx_bytes}, {"target", 34963}},
                        })},
        {"accessors", json::array({
                          {{"bufferView", 0}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC3"}, {"min", lo}, {"max", hi}},
                          {{"bufferView", 1}, {"componentType", 5126}, {"count", vertices}, {"type", "VEC3"}},
                          {{"bufferView", 2}, {"componentType", 5125}, {"count", m.indices.size()}, {"type", "SCALAR"}},
                      })},
    };
    std::ofstream(dir + "/" + name + ".gltf") << g.dump(1) << "\n";
    std::ofstream out(dir + "/" + name + ".bin", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bin.data()), static_cast<std::streamsize>(bin.size()));
    return static_cast<bool>(out);
}

// The hex code keeps characters such as the slash out of file names and tells A (letter_41) from a
// (letter_61) where case is ignored. The meshes and the template list must both name their files
// through it.
std::string file_name(char32_t c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "letter_%02x", static_cast<unsigned>(c));
    return buf;
}

// The template list in the order TextScript reads it, one child per letter.
void write_template(const std::string& content) {
    using nlohmann::json;
    json children = json::array();
    // The position in the list is what ties a mesh to its character, since TextScript copies child
    // i into slot i without looking at names.
    for (int i = 0; i < he::letters::kTemplates; ++i) {
        const char32_t c = he::letters::template_character(i);
        children.push_back({{"name", file_name(c)},
                            {"parts", json::array({{{"type", "MeshRenderer"},
                                                    {"mesh", "../letters/" + file_name(c) + ".gltf"},
                                                    {"material", "../materials/letters.json"}}})}});
    }
    std::ofstream out(content + "/templates/letters.json");
    // These lines make the file JSON with comments, so whatever reads it must accept them.
    out << "// The 94 letter templates TextScript spells with, in its order (made by\n"
           "// tools/make_letters). The list is kept inactive: only the copies are seen.\n";
    json t = {{"template", {{"name", "TextList"}, {"active", false}, {"children", children}}}};
    out << t.dump(1) << "\n";
}

}  // namespace

// Returns 2 for wrong arguments and 1 when the font, a glyph or a mesh file fails. No folders are
// created, so letters and templates must already exist in the content folder.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_letters <font.ttf> <content dir>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. The font info
    // points into these bytes, so they must outlive its last use.
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    // A file that cannot be opened also leaves the buffer empty, and testing that first keeps the
    // font library from reading it.
    if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        std::fprintf(stderr, "make_letters: cannot read the font %s\n", argv[1]);
        return 1;
    }
    // One em maps to 1.0, so in a font with 2048 units per em a height of 1024 becomes 0.5.
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, 1.0f);
    const std::string content = argv[2];
    for (int i = 0; i < he::letters::kTemplates; ++i) {
        const char32_t c = he::letters::template_character(i);
        const Mesh mesh = extrude(outline(font, static_cast<int>(c), scale));
        // One missing glyph stops the whole run, as the list needs a mesh for each template; files
        // written before it stay on disk.
        if (mesh.indices.empty()) {
            std::fprintf(stderr, "make_letters: no outline for U+%04X\n", static_cast<unsigned>(c));
            return 1;
        }
        if (!write_gltf(content + "/letters", file_name(c), mesh, std::string(1, static_cast<char>(c)))) return 1;
    }
    // Written last, so a run that fails on a letter does not touch the existing list.
    write_template(content);
    std::printf("made %d letters in %s/letters\n", he::letters::kTemplates, content.c_str());
    return 0;
}
