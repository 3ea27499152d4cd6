/*
 * Each build empties the vertex stream and refills it from the draw list, in list order, so what
 * comes later in the list lies over what came before. An entity's image goes in first and its text
 * after it, through the same quad helper; only radial fills write their triangles directly. The
 * sheet and the wanted map are both looked up by sprite name and both may be null. The vertices
 * stay valid for the caller until the next build, which reuses the buffers.
 */
#include "UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "ParticleBillboards.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace tb::render {

// a is the lower-left corner and b the upper-right, with uvA and uvB belonging to those same
// corners. There is no index buffer, so the two triangles repeat v0 and v2 and a quad costs six
// vertices. They wind counter-clockwise with y up.
void UiGeometry::quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Vec4 c, float sheet) {
    const UiVertex v0{a, uvA, c, sheet}, v1{{b.x, a.y}, {uvB.x, uvA.y}, c, sheet},
        v2{b, uvB, c, sheet}, v3{{a.x, b.y}, {uvA.x, uvB.y}, c, sheet};
    vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
    ++quads_;
}

void UiGeometry::build(const Scene& scene, Vec2 fb, const FontAtlas& font, const SpriteUvs* sheet,
                       SpriteWants* wanted) {
    vertices_.clear();
    quads_ = 0;
    const Vec2 solid = FontAtlas::solidUv();
    auto solidQuad = [&](Vec2 a, Vec2 b, Vec4 c) { quad(a, b, solid, solid, c); };
    const UiSystem* routed = scene.findSystem<UiSystem>();
    const UiSystem unrouted;  // a scene nobody pointed at yet still lists its widgets
    for (const UiSystem::DrawItem& item : (routed ? *routed : unrouted).drawList(scene, fb)) {
        const ScreenRect& rc = item.rect;
        // An image with zero alpha is skipped whole, so it does not mark its sprite as wanted
        // either.
        if (const UiImage* img = item.entity->get<UiImage>();
            img && img->enabled() && img->color.w > 0.0f) {
            const float f = img->fillAmount();
            Vec2 a = rc.min, b = rc.max;
            // The fill moves one side of the rectangle and leaves the other in place. For x from
            // 100 to 300 and f = 0.25, origin 0 keeps 100 to 150 and any other origin keeps 250 to
            // 300. Vertical works alike, with origin 0 at the bottom because y points up.
            switch (img->fillMethod) {
                case UiImage::FillMethod::Horizontal:
                    if (img->fillOrigin == 0)
                        b.x = a.x + (b.x - a.x) * f;
                    else
                        a.x = b.x - (b.x - a.x) * f;
                    break;
                case UiImage::FillMethod::Vertical:
                    if (img->fillOrigin == 0)
                        b.y = a.y + (b.y - a.y) * f;
                    else
                        a.y = b.y - (b.y - a.y) * f;
                    break;
                default:
                    break;
            }
            if (img->fillMethod == UiImage::FillMethod::Radial360) {
                // A fan clockwise from the top, clipped to the rectangle.
                const Vec2 c = rc.center(), half = rc.size() * 0.5f;
                // Finds where a ray from the centre leaves the rectangle; sine in x and cosine in
                // y make angle 0 the top and growing angles clockwise. t is the distance to the
                // nearer wall: with half = (50, 20) at 45 degrees the walls are about 70.7 and
                // 28.3 away, so the point is c + (20, 20), on the top edge. The 1e-6 floor avoids
                // dividing by zero along an axis.
                auto edge = [&](float ang) {
                    const Vec2 d(std::sin(ang), std::cos(ang));
                    const float t = std::min(half.x / std::max(std::abs(d.x), 1e-6f),
                                             half.y / std::max(std::abs(d.y), 1e-6f));
                    return c + d * t;
                };
                // Rounding up keeps each step at or under 1/48 of a turn while the last one still
                // ends exactly at the fill angle: f = 0.3 gives 14.4, so 15 steps of 7.2 degrees.
                // With f = 0 the loop does not run and nothing is divided by n.
                const int n = static_cast<int>(std::ceil(f * kRadialFillSegments));
                for (int i = 0; i < n; ++i) {
                    const float a0 = 2.0f * kPi * f * static_cast<float>(i) / static_cast<float>(n);
                    const float a1 =
                        2.0f * kPi * f * static_cast<float>(i + 1) / static_cast<float>(n);
                    // These triangles wind clockwise, opposite to those of quad(), so face culling
                    // would drop one of the two kinds. They sample the solid texel, so a radial
                    // fill shows plain colour even when the sheet holds its sprite.
                    vertices_.insert(vertices_.end(), {UiVertex{c, solid, img->color},
                                                       UiVertex{edge(a0), solid, img->color},
                                                       UiVertex{edge(a1), solid, img->color}});
                }
                // One fan triangle counts as one quad here, so the vertex count is not six times
                // quadCount() once a radial fill is present.
                quads_ += static_cast<std::size_t>(n);
            }
            // Only names already in the map are marked and none are added. The mark is made before
            // the fill is checked, so an image filled to nothing still asks for its sprite.
            if (wanted && !img->sprite.empty())
                if (auto w = wanted->find(img->sprite); w != wanted->end()) w->second = true;
            // Null means the sheet has no entry for the sprite, which leads to the plain quad and
            // the name-coloured frame. A kSpriteComing entry is not null, so it suppresses both.
            const Vec4* uvs = nullptr;
            if (sheet && !img->sprite.empty())
                if (auto it = sheet->find(img->sprite); it != sheet->end()) uvs = &it->second;
            if (img->fillMethod == UiImage::FillMethod::Radial360 || b.x <= a.x || b.y <= a.y ||
                (uvs && uvs->x < 0.0f)) {
                // a fan, drawn above, filled to nothing, or a portrait still to come
            } else if (uvs) {
                // The sprite cut as its rectangle was, so a filled portrait is not squashed.
                const Vec2 size = rc.size();
                // Maps a screen point to the same relative place in the sprite: if the fill cut
                // 100 to 300 down to 100 to 150, b gives t.x = 0.25 and the quad samples the left
                // quarter.
                auto uvAt = [&](Vec2 p) {
                    const Vec2 t =
                        (p - rc.min) / Vec2(std::max(size.x, 1e-6f), std::max(size.y, 1e-6f));
                    return Vec2(uvs->x + (uvs->z - uvs->x) * t.x, uvs->y + (uvs->w - uvs->y) * t.y);
                };
                quad(a, b, uvAt(a), uvAt(b), img->color, 1.0f);
            } else {
                solidQuad(a, b, img->color);
            }
            if (!img->sprite.empty() && f > 0.0f && !uvs) {
                // No sprite art yet: a frame in a colour of the sprite's name tells them apart.
                const std::uint32_t h = hashName(img->sprite);
                // Each channel takes one byte of the hash and runs from 0.35 for 0 to 1.0 for 255,
                // so no name gives a tint close to black.
                const Vec4 tint(0.35f + 0.65f * static_cast<float>(h & 0xFF) / 255.0f,
                                0.35f + 0.65f * static_cast<float>((h >> 8) & 0xFF) / 255.0f,
                                0.35f + 0.65f * static_cast<float>((h >> 16) & 0xFF) / 255.0f,
                                img->color.w);
                const float w = std::max(1.0f, kSpriteFrameRefUnits * item.canvasScale);
                // The frame follows the whole rectangle, not the filled part. At canvas scale 1 it
                // is 3 pixels wide and needs more than 12 pixels each way, which leaves over half
                // of either dimension open.
                if (rc.size().x > 4 * w && rc.size().y > 4 * w) {
                    solidQuad(rc.min, {rc.max.x, rc.min.y + w}, tint);
                    solidQuad({rc.min.x, rc.max.y - w}, rc.max, tint);
                    // The side strips stop short of the top and bottom ones, so no corner is
                    // covered twice, which would show when the tint is translucent.
                    solidQuad({rc.min.x, rc.min.y + w}, {rc.min.x + w, rc.max.y - w}, tint);
                    solidQuad({rc.max.x - w, rc.min.y + w}, {rc.max.x, rc.max.y - w}, tint);
                }
            }
        }
        if (const UiText* text = item.entity->get<UiText>(); text && text->enabled() &&
                                                             !text->text.empty() && font.loaded() &&
                                                             text->color.w > 0.0f) {
            const float px = static_cast<float>(text->fontSize) * item.canvasScale;
            std::vector<std::string_view> lines;
            std::string_view all = text->text;
            // Splits into views of the component's string without copying. A trailing newline
            // gives a last empty line, so "A\n" takes the height of two lines.
            for (std::size_t start = 0;;) {
                const std::size_t nl = all.find('\n', start);
                lines.push_back(all.substr(
                    start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
                if (nl == std::string_view::npos) break;
                start = nl + 1;
            }
            const float lineH = font.lineHeight(px);
            const float blockH = lineH * static_cast<float>(lines.size());
            // Alignment counts row by row from the upper left: 5 gives col 2 and row 1, which is
            // middle right.
            const int al = static_cast<int>(text->alignment);
            const int col = al % 3, row = al / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
            const float top = row == 0   ? rc.max.y
                              : row == 1 ? rc.center().y + blockH * 0.5f
                                         : rc.min.y + blockH;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                glyphs_.clear();
                const float width = font.layoutLine(lines[i], px, glyphs_);
                const float x = col == 0   ? rc.min.x
                                : col == 1 ? rc.center().x - width * 0.5f
                                           : rc.max.x - width;
                // Height grows upwards, so later lines subtract. With top 200, line height 20 and
                // ascent 15, the baselines are 185 and then 165.
                const float baseline = top - lineH * static_cast<float>(i) - font.ascent(px);
                const Vec2 pen(std::round(x), std::round(baseline));
                // The outline is eight shifted copies of the whole line, added before the fill so
                // that no glyph's outline covers its neighbour's face. The shift is 2 pixels for
                // 32-pixel text and never under 1. Multiplying the alphas fades the outline along
                // with the text.
                if (text->outline.w > 0.0f) {
                    const float w = std::max(1.0f, std::round(px / 16.0f));
                    const Vec4 edge(Vec3(text->outline), text->outline.w * text->color.w);
                    for (const Vec2 d : {Vec2(-w, 0), Vec2(w, 0), Vec2(0, -w), Vec2(0, w),
                                         Vec2(-w, -w), Vec2(w, -w), Vec2(-w, w), Vec2(w, w)})
                        for (const GlyphQuad& q : glyphs_)
                            quad(pen + d + q.min, pen + d + q.max, q.uvMin, q.uvMax, edge);
                }
                for (const GlyphQuad& q : glyphs_)
                    quad(pen + q.min, pen + q.max, q.uvMin, q.uvMax, text->color);
            }
        }
    }
}

}  // namespace tb::render
