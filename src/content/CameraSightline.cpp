#include "CameraSightline.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Renderable.h"
#include "platform/scene/Scene.h"

namespace tb::content {

namespace {

using WorldBox = CameraSightline::Box;

}  // namespace

// Read off the shape's own matrix (pose, offset and size): its columns are the box's edges.
// Round shapes get their enclosing box, which errs on the side of hiding.
CameraSightline::Box CameraSightline::boxOf(const Renderable& r) {
    const Mat4 m = r.shapeMatrix();
    WorldBox b;
    b.centre = Vec3(m[3]);
    for (int i = 0; i < 3; ++i) {
        const Vec3 edge(m[i]);
        const float len = glm::length(edge);
        b.axes[i] = len > 1e-6f ? edge / len : Vec3(i == 0, i == 1, i == 2);
        b.halfM[i] = 0.5f * len;
    }
    return b;
}

// Slab test of the segment against the box grown by the margin along each axis.
bool CameraSightline::crosses(const Vec3& from, const Vec3& to, const Box& b, float marginM) {
    float enter = 0.0f, leave = 1.0f;
    const Vec3 along = to - from;
    for (int i = 0; i < 3; ++i) {
        const float p = glm::dot(from - b.centre, b.axes[i]);
        const float d = glm::dot(along, b.axes[i]);
        const float h = b.halfM[i] + marginM;
        if (std::abs(d) < 1e-6f) {
            if (std::abs(p) > h) return false;
            continue;
        }
        float t0 = (-h - p) / d, t1 = (h - p) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

namespace {

float distanceToBox(const Vec3& p, const WorldBox& b) {
    Vec3 outside(0.0f);
    for (int i = 0; i < 3; ++i)
        outside[i] = std::max(std::abs(glm::dot(p - b.centre, b.axes[i])) - b.halfM[i], 0.0f);
    return glm::length(outside);
}

// The camera's view volume as five inward-facing planes through the lens (near, left, right,
// bottom, top); a box is out of view when it lies wholly outside one of them.
struct View {
    Vec3 eye;
    Vec3 normals[5];
    float nearM;

    explicit View(const Camera& c) {
        const Transform& t = c.entity().transform();
        eye = t.position();
        nearM = c.nearClip;
        const Vec3 fwd = t.forward(), right = t.right(), up = t.up();
        const float tanV = dmath::tan(0.5f * c.fieldOfViewDeg * kDegToRad);
        const float tanH = tanV * c.aspect;
        normals[0] = fwd;
        normals[1] = glm::normalize(fwd * tanH + right);
        normals[2] = glm::normalize(fwd * tanH - right);
        normals[3] = glm::normalize(fwd * tanV + up);
        normals[4] = glm::normalize(fwd * tanV - up);
    }

    bool sees(const WorldBox& b) const {
        for (int k = 0; k < 5; ++k) {
            const Vec3& n = normals[k];
            float reach = 0.0f;
            for (int i = 0; i < 3; ++i) reach += b.halfM[i] * std::abs(glm::dot(b.axes[i], n));
            if (glm::dot(b.centre - eye, n) + reach < (k == 0 ? nearM : 0.0f)) return false;
        }
        return true;
    }
};

Vec3 posedPosition(const Entity& e) {
    return Vec3(Renderable::posedWorldMatrix(e)[3]);
}

}  // namespace

void CameraSightline::setOccluders(const std::vector<Renderable*>& pieces) {
    showAll();
    pieces_.clear();
    pieces_.reserve(pieces.size());
    for (Renderable* r : pieces) {
        assert(r && "CameraSightline: an occluder list holds a null renderable");
        pieces_.push_back({r->refAs<Renderable>(), false});
    }
}

void CameraSightline::Start() {
    collectFighters();
}

// Every body that can fight carries a side's tag from the start; which of them is up (free or
// combo body, the tag partner) changes, so the list keeps them all and the pass reads who is
// active.
void CameraSightline::collectFighters() {
    fighters_.clear();
    for (const auto& e : scene().entities()) {
        if (e->tag() != kPlayerTag && e->tag() != kEnemyTag) continue;
        Entity* centre = e->find(kBodyCentreJoint);
        fighters_.push_back({e->ref(), centre ? centre->ref() : Ref<Entity>()});
    }
}

bool CameraSightline::fightCentre(Vec3& out) const {
    Vec3 sum(0.0f);
    int n = 0;
    for (const Fighter& f : fighters_) {
        const Entity* body = f.body.get();
        if (!body || !body->activeInHierarchy()) continue;
        const Entity* centre = f.centre.get();
        sum += centre ? posedPosition(*centre)
                      : body->transform().position() + Vec3(0.0f, bodyCentreUpM, 0.0f);
        ++n;
    }
    if (n == 0) return false;
    out = sum / static_cast<float>(n);
    return true;
}

void CameraSightline::LateUpdate() {
    const Camera* camera = Camera::main(scene());
    if (!camera) {
        showAll();  // nothing to keep clear
        return;
    }
    const View view(*camera);
    Vec3 target = fallbackTarget;
    fightCentre(target);
    lastTarget_ = target;
    for (Piece& p : pieces_) {
        Renderable* r = p.renderable.get();
        if (!r) {
            p.hidden = false;
            continue;
        }
        // A piece that is not up (the cage outside its matches) is not in the way either, and
        // must be whole when it comes back.
        if (!r->entity().activeInHierarchy()) {
            show(p);
            continue;
        }
        if (!p.boxKnown) {
            p.box = boxOf(*r);
            p.boxKnown = true;
        }
        const WorldBox& box = p.box;
        // Close to the lens a piece covers much of the screen wherever it is in view; behind or
        // beside the camera it covers nothing.
        const bool inTheWay = crosses(view.eye, target, box, marginM) ||
                              (distanceToBox(view.eye, box) < nearLensM && view.sees(box));
        if (!inTheWay) {
            show(p);
        } else if (r->enabled()) {
            r->setEnabled(false);
            p.hidden = true;
        }
    }
}

void CameraSightline::OnDisable() {
    showAll();
}

void CameraSightline::show(Piece& p) {
    if (!p.hidden) return;
    p.hidden = false;
    if (Renderable* r = p.renderable.get()) r->setEnabled(true);
}

void CameraSightline::showAll() {
    for (Piece& p : pieces_) show(p);
}

bool CameraSightline::hiding(const Renderable& piece) const {
    for (const Piece& p : pieces_)
        if (p.hidden && p.renderable.get() == &piece) return true;
    return false;
}

int CameraSightline::hiddenCount() const {
    return static_cast<int>(
        std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.hidden; }));
}

}  // namespace tb::content
