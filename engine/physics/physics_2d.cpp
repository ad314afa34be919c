#include "engine/physics/physics_2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <exception>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/console.h"
#include "engine/core/component_type.h"
#include "engine/core/component_walk.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

constexpr uint32_t kNoSlot = UINT32_MAX;
// Long frames are split so that a hitch does not make bodies tunnel or explode; beyond the last
// substep the remaining time is dropped.
constexpr float kMaxSubstep = 1.0f / 30.0f;
constexpr int kMaxSubsteps = 8;
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr size_t kPartnersReserved = 4;
// A moving collider, a tool's tip, touches up to a hundred hairs of a dense beard at once.
constexpr size_t kMobilePartnersReserved = 128;
// Bodies a level adds in play (plucked hairs falling).
constexpr size_t kBodiesReserved = 64;
// The components of the objects a trigger hook reaches, nested hooks included.
constexpr size_t kReceiversReserved = 64;

/// Two colliders' enable sequence numbers, lower first: unique for the pair's lifetime and the
/// deterministic order of notifications.
struct PairKey {
    uint64_t lo = 0;
    uint64_t hi = 0;
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
};

enum class Phase { Exit, Enter, Stay };

struct Notice {
    Phase phase;
    PairKey key;
    uint32_t pair;      // index in the pair pool; `key` tells whether it still holds this pair
    ComponentId first;  // the collider enabled earlier
    ComponentId second;
};

bool deliveredBefore(const Notice& x, const Notice& y) {
    return std::tie(x.phase, x.key) < std::tie(y.phase, y.key);
}

b2BodyType toBox2d(BodyType2D type) {
    switch (type) {
        case BodyType2D::Dynamic:
            return b2_dynamicBody;
        case BodyType2D::Kinematic:
            return b2_kinematicBody;
        case BodyType2D::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

// Bodies have no fixtures (colliders are not simulated as shapes), which leaves a dynamic body
// massless, and gravity acts through the mass: each gets the mass and inertia of a unit square.
void giveUnitMass(b2Body& body) {
    if (body.GetType() != b2_dynamicBody) return;
    b2MassData mass;
    mass.mass = 1.0f;
    mass.center = b2Vec2_zero;
    mass.I = 1.0f / 6.0f;
    body.SetMassData(&mass);
}

// Fully set, so that an entry can be reset by assigning a fresh one.
b2PolygonShape blankShape() {
    b2PolygonShape s;
    for (int32 i = 0; i < b2_maxPolygonVertices; ++i) {
        s.m_vertices[i].SetZero();
        s.m_normals[i].SetZero();
    }
    s.m_count = 0;
    return s;
}

const char* hookName(Phase phase) {
    switch (phase) {
        case Phase::Exit:
            return "onTriggerExit2D";
        case Phase::Enter:
            return "onTriggerEnter2D";
        case Phase::Stay:
            return "onTriggerStay2D";
    }
    return "";
}

}  // namespace

struct Physics2D::State {
    struct Partner {
        uint32_t slot;  // the other collider
        uint32_t pair;  // index in the pair pool
    };

    struct ColliderEntry {
        ComponentId id;
        uint64_t seq = 0;
        int32 proxy = b2_nullNode;
        b2PolygonShape shape = blankShape();  // world space, no skin radius, so touching means touching
        b2AABB aabb{};
        ComponentId body;     // the Rigidbody2D it is attached to, if any
        bool mobile = false;  // attached to a Dynamic or Kinematic body
        bool trigger = false;
        bool axisAligned = false;
        uint32_t layerBit = 1;
        uint32_t mask = ~0u;
        bool empty = true;  // no area: overlaps nothing
        bool live = false;
        bool geometryQueued = false;
        bool pairsQueued = false;
        bool listens = false;                // its object has a component that handles stays
        uint64_t listensEpoch = UINT64_MAX;  // the world's listener epoch `listens` was learned in
        uint64_t mark = 0;                   // stamp of the query that found it among the partners
        std::vector<Partner> partners;       // what it currently forms a pair with
    };

    struct Pair {
        PairKey key;
        uint32_t first = kNoSlot;  // collider slots, the one enabled earlier first
        uint32_t second = kNoSlot;
        ComponentId firstId;
        ComponentId secondId;
        uint64_t enteredStep = 0;
        uint64_t checkedStep = 0;
        bool live = false;
        bool announced = false;   // its enter has started going out
        bool hearsStays = false;  // listed in stayPairs
    };

    struct BodyEntry {
        ComponentId id;
        b2Body* body;
        b2Vec2 lastPosition;  // pose last read from or written to the transform
        float lastAngle;
        bool reportedNonFinite = false;
    };

    explicit State(World& w) : world(w), sim(b2Vec2(kDefaultGravity.x, kDefaultGravity.y)) {
        bodies.reserve(kBodiesReserved);
        // The exits of one collider's pairs, a tool tip's at most.
        pendingExits.reserve(2 * kMobilePartnersReserved);
        exitScratch.reserve(2 * kMobilePartnersReserved);
    }

    World& world;
    b2World sim;
    b2DynamicTree tree;
    std::vector<ColliderEntry> colliders;
    std::vector<uint32_t> freeSlots;
    std::vector<std::vector<Partner>> spareLists;  // partner lists made at load for slots yet to come
    size_t liveColliders = 0;
    size_t reservedColliders = 0;  // the step's buffers have room for pairs and notices of this many
    uint64_t nextSeq = 1;
    // Pairs live in a pool and are reached through their colliders' partner lists; only those
    // with a listener on either side are kept in order for the stays of every step.
    std::vector<Pair> pairs;
    std::vector<uint32_t> freePairs;
    size_t livePairs = 0;
    std::vector<uint32_t> stayPairs;  // by key
    uint64_t listenerEpoch = 0;       // the world's, when stayPairs was last brought up to date
    uint64_t markStamp = 0;
    std::vector<Notice> exitScratch;
    std::vector<uint32_t> geometryQueue;
    std::vector<uint32_t> pairQueue;
    std::vector<BodyEntry> bodies;
    std::vector<ObjectId> moved;
    std::vector<uint32_t> candidates;
    std::vector<uint32_t> proxySlots;  // collider slot of each tree proxy id
    std::vector<ComponentId> receivers;
    std::vector<Notice> stepNotices;
    std::vector<Notice> pendingExits;  // pairs ended by a hook, delivered after the current notice
    size_t pendingHead = 0;            // pendingExits before it have gone out
    int deliveryDepth = 0;
    uint64_t stepIndex = 0;
    bool stepping = false;
    Connection sceneLoaded;  // last: gone before what it reserves for

    // ---- lookups ----
    Collider2D* collider(ComponentId id) const { return static_cast<Collider2D*>(world.resolve(id)); }

    bool holds(const Notice& n) const {
        const Pair& p = pairs[n.pair];
        return p.live && p.key == n.key;
    }

    Rigidbody2D* attachedBody(const GameObject& object) {
        for (const GameObject* o = &object; o; o = o->parent())
            for (const auto& c : o->components())
                if (kindOf(*c) == Kind::Body)
                    if (auto* rb = static_cast<Rigidbody2D*>(c.get()); rb->body_) return rb;
        return nullptr;
    }

    static bool canPair(const ColliderEntry& a, const ColliderEntry& b) {
        if (a.empty || b.empty || !(a.trigger || b.trigger) || !(a.mobile || b.mobile)) return false;
        if (!(a.mask & b.layerBit) || !(b.mask & a.layerBit)) return false;
        return a.body.isNone() || !(a.body == b.body);
    }

    /// True when one of `a`'s edge normals separates the two polygons (touching is not separated).
    static bool separatedByEdgeOf(const b2PolygonShape& a, const b2PolygonShape& b) {
        for (int32 i = 0; i < a.m_count; ++i) {
            const b2Vec2 n = a.m_normals[i];
            const b2Vec2 v = a.m_vertices[i];
            float nearest = b2_maxFloat;
            for (int32 j = 0; j < b.m_count; ++j) nearest = std::min(nearest, b2Dot(n, b.m_vertices[j] - v));
            if (nearest > 0.0f) return true;
        }
        return false;
    }

    // Separating-axis test on the world-space boxes: exact for convex polygons and several times
    // cheaper than the general distance query, which matters with a tip over a dense beard.
    static bool overlaps(const ColliderEntry& a, const ColliderEntry& b) {
        if (!b2TestOverlap(a.aabb, b.aabb)) return false;
        if (a.axisAligned && b.axisAligned) return true;
        return !separatedByEdgeOf(a.shape, b.shape) && !separatedByEdgeOf(b.shape, a.shape);
    }

    /// Back to unused, keeping the partner list's storage for the next collider in the slot.
    void resetSlot(uint32_t slot) {
        std::vector<Partner> kept = std::move(colliders[slot].partners);
        kept.clear();
        colliders[slot] = ColliderEntry{};
        colliders[slot].partners = std::move(kept);
    }

    /// Gives every buffer a step fills room for what this many colliders can need, so that the
    /// first strokes of a tool over a beard allocate nothing. Grows by doubling, at load time.
    void reserveAhead(size_t expected = 0) {
        const size_t want = std::max(liveColliders, expected);
        if (want <= reservedColliders) return;
        reservedColliders = 2 * want;
        const size_t n = reservedColliders;
        pairs.reserve(n);
        freeSlots.reserve(n);
        freePairs.reserve(n);
        stayPairs.reserve(n);
        stepNotices.reserve(n);
        geometryQueue.reserve(n);
        pairQueue.reserve(n);
        candidates.reserve(n);
        moved.reserve(n);
        receivers.reserve(kReceiversReserved);
    }

    /// Room for every collider of the loaded scenes, those of inactive objects too, so a tool
    /// switched on in play finds its slots and the step its buffers already made.
    void reserveForScene() {
        size_t n = 0;
        forEachComponent<Collider2D>(
            world, [&](Collider2D&) { ++n; }, true);
        reserveAhead(n);
        colliders.reserve(n);
        const size_t missing = n > colliders.size() ? n - colliders.size() : 0;
        spareLists.reserve(missing);
        while (spareLists.size() < missing) spareLists.emplace_back().reserve(kPartnersReserved);
    }

    /// A collider that starts moving gets room for a tool tip's partners over a beard.
    static void reserveMobilePartners(ColliderEntry& e) { e.partners.reserve(kMobilePartnersReserved); }

    // ---- queues ----
    void queueGeometry(uint32_t slot) {
        ColliderEntry& e = colliders[slot];
        if (e.geometryQueued) return;
        e.geometryQueued = true;
        geometryQueue.push_back(slot);
    }

    void queuePairs(uint32_t slot) {
        ColliderEntry& e = colliders[slot];
        if (e.pairsQueued) return;
        e.pairsQueued = true;
        pairQueue.push_back(slot);
    }

    // What a component is to physics, by its registered type.
    enum class Kind { Other, Collider, Body };
    static Kind kindOf(const Component& c) {
        const ComponentType& t = c.type();
        return t.is<Collider2D>() ? Kind::Collider : t.is<Rigidbody2D>() ? Kind::Body : Kind::Other;
    }

    void queueSubtree(const GameObject& o) {
        for (const auto& c : o.components())
            if (kindOf(*c) == Kind::Collider)
                if (auto* col = static_cast<Collider2D*>(c.get()); col->physicsSlot_ != kNoSlot)
                    queueGeometry(col->physicsSlot_);
        for (const auto& child : o.children()) queueSubtree(*child);
    }

    // ---- transforms in, bodies out ----
    void placeBody(Rigidbody2D& rb) {
        BodyEntry& be = bodies[rb.physicsSlot_];
        const Transform& t = rb.transform();
        const Vec3 p = t.position();
        const float angle = t.eulerAngles().z * kDegToRad;
        if (!finitePose(p, angle)) {
            // The body keeps its last good pose; a NaN pose would poison the whole simulation.
            if (!be.reportedNonFinite)
                world.console().error(nonFiniteMessage(rb, p, "keeps its last place in the simulation"));
            be.reportedNonFinite = true;
            return;
        }
        be.lastPosition = {p.x, p.y};
        be.lastAngle = angle;
        be.body->SetTransform(be.lastPosition, be.lastAngle);
    }

    static bool finitePose(const Vec3& p, float angle) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle);
    }

    static std::string nonFiniteMessage(const Rigidbody2D& rb, const Vec3& p, std::string_view outcome) {
        return "object '" + rb.gameObject().path() + "': Rigidbody2D: a position (" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + "), rotation or velocity that is not finite; the body " + std::string(outcome);
    }

    /// Brings the shapes of moved and newly enabled colliders up to date (and, with `placeBodies`,
    /// bodies whose object was moved by game code).
    void syncGeometry(bool placeBodies) {
        world.takeMovedObjects(moved);
        for (ObjectId id : moved) {
            GameObject* o = world.resolve(id);
            if (!o) continue;
            for (const auto& c : o->components()) {
                const Kind kind = kindOf(*c);
                if (kind == Kind::Collider) {
                    if (auto* col = static_cast<Collider2D*>(c.get()); col->physicsSlot_ != kNoSlot)
                        queueGeometry(col->physicsSlot_);
                } else if (kind == Kind::Body) {
                    if (auto* rb = static_cast<Rigidbody2D*>(c.get()); placeBodies && rb->body_) placeBody(*rb);
                }
            }
        }
        for (uint32_t slot : geometryQueue) updateGeometry(slot);
        geometryQueue.clear();
    }

    void updateGeometry(uint32_t slot) {
        ColliderEntry& e = colliders[slot];
        if (!e.live || !e.geometryQueued) return;
        e.geometryQueued = false;
        const Collider2D* c = collider(e.id);
        assert(c && "a registered collider is alive");
        if (!c) return;

        std::array<Vec2, Collider2D::kMaxWorldVertices> v{};
        const int n = std::clamp(c->worldPolygon(v), 0, Collider2D::kMaxWorldVertices);
        const bool finite =
            std::all_of(v.begin(), v.begin() + n, [](Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
        e.trigger = c->isTrigger;
        e.layerBit = 1u << (static_cast<uint32_t>(c->layer) & 31u);
        e.mask = static_cast<uint32_t>(c->layerMask);
        if (!finite) {
            // A transform gone to infinity or NaN keeps its last place in the tree and touches nothing.
            e.empty = true;
            queuePairs(slot);
            return;
        }
        b2PolygonShape& s = e.shape;
        s.m_count = n;
        s.m_radius = 0.0f;
        b2Vec2 sum(0.0f, 0.0f);
        float twiceArea = 0.0f;
        b2AABB box{{v[0].x, v[0].y}, {v[0].x, v[0].y}};
        for (int i = 0; i < n; ++i) {
            const Vec2 a = v[static_cast<size_t>(i)];
            const Vec2 b = v[static_cast<size_t>((i + 1) % n)];
            s.m_vertices[i] = {a.x, a.y};
            sum += s.m_vertices[i];
            twiceArea += a.x * b.y - a.y * b.x;
            b2Vec2 normal(b.y - a.y, a.x - b.x);
            normal.Normalize();
            s.m_normals[i] = normal;
            box.lowerBound = b2Min(box.lowerBound, s.m_vertices[i]);
            box.upperBound = b2Max(box.upperBound, s.m_vertices[i]);
        }
        if (n > 0) s.m_centroid = (1.0f / static_cast<float>(n)) * sum;
        e.empty = n < 3 || std::abs(twiceArea) <= 1e-12f;
        // An unrotated box is its own bounding box, so the box test alone decides its overlaps.
        e.axisAligned = n == 4 && std::all_of(s.m_normals, s.m_normals + 4,
                                              [](const b2Vec2& nn) { return nn.x == 0.0f || nn.y == 0.0f; });

        const b2Vec2 displacement = box.GetCenter() - e.aabb.GetCenter();
        e.aabb = box;
        const Rigidbody2D* rb = attachedBody(c->gameObject());
        e.body = rb ? rb->id() : ComponentId{};
        e.mobile = rb && rb->bodyType() != BodyType2D::Static;
        if (e.mobile) reserveMobilePartners(e);
        if (e.proxy == b2_nullNode) {
            e.proxy = tree.CreateProxy(box, nullptr);
            const auto index = static_cast<size_t>(e.proxy);
            if (proxySlots.size() <= index) proxySlots.resize(index + 1, kNoSlot);
            proxySlots[index] = slot;
        } else {
            tree.MoveProxy(e.proxy, box, displacement);
        }
        queuePairs(slot);
    }

    /// Whether a step of the simulation would move anything: a body that is awake and has a
    /// velocity, or is dynamic under gravity. The library reads its profiling clock in every step
    /// whatever the scene, so a still scene is not stepped at all.
    bool anyBodyMoves() const {
        const bool gravity = sim.GetGravity() != b2Vec2_zero;
        for (const BodyEntry& be : bodies) {
            const b2Body& b = *be.body;
            if (b.GetType() == b2_staticBody || !b.IsAwake()) continue;
            if (b.GetLinearVelocity() != b2Vec2_zero || b.GetAngularVelocity() != 0.0f) return true;
            if (b.GetType() == b2_dynamicBody && gravity && b.GetGravityScale() != 0.0f) return true;
        }
        return false;
    }

    void writeBodiesToTransforms() {
        for (BodyEntry& be : bodies) {
            const b2Body* b = be.body;
            if (b->GetType() == b2_staticBody || !b->IsAwake()) continue;
            const b2Vec2 p = b->GetPosition();
            const float angle = b->GetAngle();
            if (p == be.lastPosition && angle == be.lastAngle) continue;
            Component* rb = world.resolve(be.id);
            if (!rb) continue;
            Transform& t = rb->transform();
            t.setPosition({p.x, p.y, t.position().z});
            if (angle != be.lastAngle) {
                const Vec3 e = t.eulerAngles();
                t.setEulerAngles({e.x, e.y, angle * kRadToDeg});
            }
            be.lastPosition = p;
            be.lastAngle = angle;
        }
    }

    // ---- trigger pairs ----
    uint32_t makePair(uint32_t slotA, uint32_t slotB) {
        uint32_t index;
        if (freePairs.empty()) {
            index = static_cast<uint32_t>(pairs.size());
            pairs.emplace_back();
        } else {
            index = freePairs.back();
            freePairs.pop_back();
        }
        ColliderEntry& a = colliders[slotA];
        ColliderEntry& b = colliders[slotB];
        const bool aFirst = a.seq < b.seq;
        Pair& p = pairs[index];
        p = Pair{};
        p.key = aFirst ? PairKey{a.seq, b.seq} : PairKey{b.seq, a.seq};
        p.first = aFirst ? slotA : slotB;
        p.second = aFirst ? slotB : slotA;
        p.firstId = colliders[p.first].id;
        p.secondId = colliders[p.second].id;
        p.enteredStep = p.checkedStep = stepIndex;
        p.live = true;
        a.partners.push_back({slotB, index});
        b.partners.push_back({slotA, index});
        ++livePairs;
        if (listens(slotA) || listens(slotB)) listenForStays(index);
        return index;
    }

    /// Frees a pair already taken off its colliders' partner lists.
    void freePair(uint32_t index) {
        Pair& p = pairs[index];
        if (p.hearsStays) {
            const auto at = std::lower_bound(stayPairs.begin(), stayPairs.end(), p.key,
                                             [&](uint32_t i, const PairKey& k) { return pairs[i].key < k; });
            assert(at != stayPairs.end() && *at == index);
            stayPairs.erase(at);
        }
        p.live = false;
        p.hearsStays = false;
        freePairs.push_back(index);
        --livePairs;
    }

    void listenForStays(uint32_t index) {
        Pair& p = pairs[index];
        const auto at = std::lower_bound(stayPairs.begin(), stayPairs.end(), p.key,
                                         [&](uint32_t i, const PairKey& k) { return pairs[i].key < k; });
        stayPairs.insert(at, index);
        p.hearsStays = true;
    }

    static void dropPartner(ColliderEntry& e, uint32_t slot) {
        for (Partner& partner : e.partners)
            if (partner.slot == slot) {
                partner = e.partners.back();
                e.partners.pop_back();
                return;
            }
    }

    /// Whether the collider's object has a component whose type handles stays, learned again
    /// once a listener has been added anywhere since the last time.
    bool listens(uint32_t slot) {
        ColliderEntry& e = colliders[slot];
        const uint64_t epoch = world.stayListenerEpoch();
        if (e.listensEpoch != epoch) {
            const Component* c = world.resolve(e.id);
            e.listens = c && wantsStays(c->gameObject());
            e.listensEpoch = epoch;
        }
        return e.listens;
    }

    /// An object that gained a listener hears the stays of the pairs it already has.
    void refreshStayListeners() {
        const uint64_t epoch = world.stayListenerEpoch();
        if (epoch == listenerEpoch) return;
        listenerEpoch = epoch;
        for (uint32_t i = 0; i < pairs.size(); ++i) {
            const Pair& p = pairs[i];
            if (p.live && !p.hearsStays && (listens(p.first) || listens(p.second))) listenForStays(i);
        }
    }

    /// Re-tests the queued colliders against their pairs and the tree; appends what changed and a
    /// stay for every other pair someone listens to, ordered for delivery.
    void evaluatePairs(std::vector<Notice>& out) {
        ++stepIndex;
        refreshStayListeners();
        for (uint32_t slot : pairQueue) {
            ColliderEntry& a = colliders[slot];
            if (!a.live || !a.pairsQueued) continue;
            a.pairsQueued = false;

            for (size_t i = 0; i < a.partners.size();) {
                const Partner partner = a.partners[i];
                ColliderEntry& b = colliders[partner.slot];
                Pair& p = pairs[partner.pair];
                if (p.checkedStep == stepIndex || (canPair(a, b) && overlaps(a, b))) {
                    p.checkedStep = stepIndex;
                    ++i;
                    continue;
                }
                if (p.announced) out.push_back({Phase::Exit, p.key, partner.pair, p.firstId, p.secondId});
                a.partners[i] = a.partners.back();
                a.partners.pop_back();
                dropPartner(b, slot);
                freePair(partner.pair);
            }

            // A collider kept out of every pair (mask 0, like a tool's grab area over a beard)
            // need not ask the tree about the hundreds of boxes beneath it.
            if (a.mask == 0 || a.empty) continue;
            const uint64_t stamp = ++markStamp;
            for (const Partner& partner : a.partners) colliders[partner.slot].mark = stamp;
            candidates.clear();
            tree.Query(this, a.aabb);
            for (uint32_t other : candidates) {
                if (other == slot) continue;
                const ColliderEntry& b = colliders[other];
                if (b.mark == stamp || !canPair(a, b) || !overlaps(a, b)) continue;
                const uint32_t index = makePair(slot, other);
                const Pair& p = pairs[index];
                out.push_back({Phase::Enter, p.key, index, p.firstId, p.secondId});
            }
        }
        pairQueue.clear();

        const size_t changed = out.size();
        for (uint32_t index : stayPairs) {
            const Pair& p = pairs[index];
            if (p.enteredStep != stepIndex) out.push_back({Phase::Stay, p.key, index, p.firstId, p.secondId});
        }
        std::sort(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(changed), deliveredBefore);
    }

    /// b2DynamicTree query callback.
    bool QueryCallback(int32 proxyId) {
        candidates.push_back(proxySlots[static_cast<size_t>(proxyId)]);
        return true;
    }

    // ---- delivery ----
    /// Ends every pair of `slot`. Pairs already announced get an exit; one whose enter has not gone
    /// out yet (a hook ended it earlier in the same delivery) vanishes unannounced.
    void endPairsOf(uint32_t slot) {
        ColliderEntry& e = colliders[slot];
        exitScratch.clear();
        for (const Partner& partner : e.partners) {
            const Pair& p = pairs[partner.pair];
            if (p.announced) exitScratch.push_back({Phase::Exit, p.key, partner.pair, p.firstId, p.secondId});
            dropPartner(colliders[partner.slot], slot);
            freePair(partner.pair);
        }
        e.partners.clear();
        std::sort(exitScratch.begin(), exitScratch.end(), deliveredBefore);
        pendingExits.insert(pendingExits.end(), exitScratch.begin(), exitScratch.end());
    }

    bool isPendingExit(const PairKey& key) const {
        return std::any_of(pendingExits.begin() + static_cast<std::ptrdiff_t>(pendingHead), pendingExits.end(),
                           [&](const Notice& n) { return n.key == key; });
    }

    /// Delivers `notices` in order. Exits raised by hooks meanwhile go out right after the notice
    /// that caused them, so every receiver sees enter before exit.
    void deliver(const std::vector<Notice>& notices) {
        ++deliveryDepth;
        flushPendingExits();
        for (const Notice& n : notices) {
            if (n.phase != Phase::Exit) {
                if (!holds(n)) continue;  // ended by a hook before its turn
                pairs[n.pair].announced = true;
            }
            deliverOne(n);
            flushPendingExits();
        }
        --deliveryDepth;
    }

    void flushPendingExits() {
        while (pendingHead < pendingExits.size()) {
            const Notice n = pendingExits[pendingHead++];
            deliverOne(n);
        }
        pendingExits.clear();
        pendingHead = 0;
    }

    static bool wantsStays(const GameObject& o) {
        for (const auto& c : o.components())
            if (c->type().usesTriggerStay) return true;
        return false;
    }

    static bool hears(const ComponentType& type, Phase phase) {
        switch (phase) {
            case Phase::Exit:
                return type.usesTriggerExit;
            case Phase::Enter:
                return type.usesTriggerEnter;
            case Phase::Stay:
                return type.usesTriggerStay;
        }
        return true;
    }

    void deliverOne(const Notice& n) {
        const Collider2D* first = collider(n.first);
        const Collider2D* second = collider(n.second);
        if (!first || !second) return;
        const ObjectId firstObject = first->gameObject().id();
        const ObjectId secondObject = second->gameObject().id();
        // A stay goes out while its pair holds; the side whose object has no listener is skipped.
        const bool firstHears = n.phase != Phase::Stay || listens(pairs[n.pair].first);
        const bool secondHears = n.phase != Phase::Stay || listens(pairs[n.pair].second);
        if (firstHears) sendTo(firstObject, n.second, n);
        if (secondHears) sendTo(secondObject, n.first, n);
    }

    /// Raises the hook on every active and enabled component of `receiver`, re-resolving everything
    /// by id between calls since hooks may disable, deactivate or destroy anything.
    void sendTo(ObjectId receiver, ComponentId otherId, const Notice& n) {
        const GameObject* o = world.resolve(receiver);
        if (!o) return;
        // Only the components whose type handles this kind of notice; none at all is most hairs.
        const size_t begin = receivers.size();
        for (const auto& c : o->components())
            if (hears(c->type(), n.phase)) receivers.push_back(c->id());
        const size_t end = receivers.size();
        if (begin == end) return;
        for (size_t i = begin; i < end; ++i) {
            // An enter or stay whose pair has ended and been reported meanwhile stops here.
            if (n.phase != Phase::Exit && !holds(n) && !isPendingExit(n.key)) break;
            Collider2D* other = collider(otherId);
            if (!other) break;
            Component* c = world.resolve(receivers[i]);
            if (!c || !c->isActiveAndEnabled()) continue;
            if (!hears(c->type(), n.phase)) continue;  // a stay's may have been found unused meanwhile
            try {
                switch (n.phase) {
                    case Phase::Exit:
                        c->onTriggerExit2D(*other);
                        break;
                    case Phase::Enter:
                        c->onTriggerEnter2D(*other);
                        break;
                    case Phase::Stay:
                        c->onTriggerStay2D(*other);
                        break;
                }
            } catch (const std::exception& e) {
                world.console().error("object '" + c->gameObject().path() + "': " + c->type().name() + "." +
                                      hookName(n.phase) + " failed: " + e.what());
            }
        }
        receivers.resize(begin);
    }

    // ---- hierarchy order for point queries ----
    std::vector<size_t> hierarchyKey(const Component& c) const {
        // Each step down is child index + 1; the component itself is 0 then its index, so an
        // object's components sort before its children's.
        std::vector<size_t> key;
        const GameObject* o = &c.gameObject();
        const auto& comps = o->components();
        const auto at = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
        key.push_back(static_cast<size_t>(at - comps.begin()));
        key.push_back(0);
        for (; o->parent(); o = o->parent()) key.push_back(o->siblingIndex() + 1);
        const auto& roots = world.roots();
        const auto r = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == o; });
        key.push_back(static_cast<size_t>(r - roots.begin()));
        std::reverse(key.begin(), key.end());
        return key;
    }
};

// -------------------------------------------------------------------------------------------------

Physics2D::Physics2D(World& world) : s_(std::make_unique<State>(world)) {
    s_->sceneLoaded = world.scenes().sceneLoaded.subscribe([&s = *s_](const SceneInfo&) { s.reserveForScene(); });
}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::gravity() const {
    const b2Vec2 g = s_->sim.GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vec2 gravity) {
    s_->sim.SetGravity({gravity.x, gravity.y});
    // Bodies put to sleep under the old gravity would otherwise stay where they are.
    for (const State::BodyEntry& be : s_->bodies) be.body->SetAwake(true);
}

size_t Physics2D::colliderCount() const {
    return s_->liveColliders;
}
size_t Physics2D::pairCount() const {
    return s_->livePairs;
}

void Physics2D::beforeUpdate(World& world) {
    step(world.time().deltaTime);
}

void Physics2D::step(float seconds) {
    State& s = *s_;
    // A hook that steps physics from inside a step would see half-delivered pairs.
    assert(!s.stepping && "Physics2D::step called from a trigger hook");
    if (s.stepping || !(seconds > 0.0f)) return;
    s.stepping = true;

    s.syncGeometry(true);
    if (s.anyBodyMoves()) {
        const int substeps = std::clamp(static_cast<int>(std::ceil(seconds / kMaxSubstep)), 1, kMaxSubsteps);
        const float h = std::min(seconds / static_cast<float>(substeps), kMaxSubstep);
        for (int i = 0; i < substeps; ++i) s.sim.Step(h, kVelocityIterations, kPositionIterations);
        s.writeBodiesToTransforms();
        s.syncGeometry(false);  // the colliders of the bodies just written
    }

    s.stepNotices.clear();
    s.evaluatePairs(s.stepNotices);
    s.deliver(s.stepNotices);
    s.stepping = false;
}

std::vector<Collider2D*> Physics2D::overlapPoint(Vec2 world) {
    State& s = *s_;
    s.syncGeometry(true);
    s.candidates.clear();
    const b2AABB point{{world.x, world.y}, {world.x, world.y}};
    s.tree.Query(&s, point);
    std::vector<std::pair<std::vector<size_t>, Collider2D*>> hits;
    for (uint32_t slot : s.candidates) {
        Collider2D* c = s.collider(s.colliders[slot].id);
        if (c && c->overlapsPoint(world)) hits.emplace_back(s.hierarchyKey(*c), c);
    }
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

// ---- registration, from the components' enable and disable hooks ----

void Physics2D::addCollider(Collider2D& collider) {
    State& s = *s_;
    assert(collider.physicsSlot_ == kNoSlot);
    uint32_t slot;
    if (s.freeSlots.empty()) {
        slot = static_cast<uint32_t>(s.colliders.size());
        s.colliders.emplace_back();
        if (!s.spareLists.empty()) {
            s.colliders.back().partners = std::move(s.spareLists.back());
            s.spareLists.pop_back();
        }
    } else {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        s.resetSlot(slot);
    }
    State::ColliderEntry& e = s.colliders[slot];
    e.id = collider.id();
    e.seq = s.nextSeq++;
    e.live = true;
    // Room for a hair's few partners now rather than when a tool first touches it mid-stroke.
    e.partners.reserve(kPartnersReserved);
    collider.physicsSlot_ = slot;
    ++s.liveColliders;
    s.reserveAhead();
    s.world.watchTransform(collider.gameObject(), true);
    // Counts as moved, so one enabled on top of another gets its enter at the next step.
    s.queueGeometry(slot);
}

void Physics2D::removeCollider(Collider2D& collider) {
    State& s = *s_;
    const uint32_t slot = collider.physicsSlot_;
    if (slot == kNoSlot) return;
    collider.physicsSlot_ = kNoSlot;
    s.world.watchTransform(collider.gameObject(), false);

    State::ColliderEntry& e = s.colliders[slot];
    if (e.proxy != b2_nullNode) s.tree.DestroyProxy(e.proxy);
    s.endPairsOf(slot);
    s.resetSlot(slot);
    s.freeSlots.push_back(slot);
    --s.liveColliders;
    // Inside a delivery the exits wait for the current notice to finish.
    if (s.deliveryDepth == 0) s.deliver({});
}

void Physics2D::colliderChanged(Collider2D& collider) {
    if (collider.physicsSlot_ != kNoSlot) s_->queueGeometry(collider.physicsSlot_);
}

void Physics2D::addBody(Rigidbody2D& rb) {
    State& s = *s_;
    if (rb.body_) return;
    const Transform& t = rb.transform();
    const Vec3 p = t.position();
    if (!State::finitePose(p, t.eulerAngles().z * kDegToRad) || !std::isfinite(rb.velocity_.x) ||
        !std::isfinite(rb.velocity_.y) || !std::isfinite(rb.angularVelocity_) || !std::isfinite(rb.gravityScale_)) {
        // The physics library refuses such a body outright; leave it out until enabled again.
        s.world.console().error(State::nonFiniteMessage(rb, p, "is left out of the simulation"));
        return;
    }
    b2BodyDef def;
    def.type = toBox2d(rb.bodyType_);
    def.position = {t.position().x, t.position().y};
    def.angle = t.eulerAngles().z * kDegToRad;
    def.linearVelocity = {rb.velocity_.x, rb.velocity_.y};
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    rb.body_ = s.sim.CreateBody(&def);
    giveUnitMass(*rb.body_);
    rb.physicsSlot_ = static_cast<uint32_t>(s.bodies.size());
    s.bodies.push_back({rb.id(), rb.body_, def.position, def.angle});
    s.world.watchTransform(rb.gameObject(), true);
    s.queueSubtree(rb.gameObject());  // colliders below now attach to this body
}

void Physics2D::removeBody(Rigidbody2D& rb) {
    State& s = *s_;
    if (!rb.body_) return;
    // Kept so that the body carries on where it was when enabled again.
    const b2Vec2 v = rb.body_->GetLinearVelocity();
    rb.velocity_ = {v.x, v.y};
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
    s.sim.DestroyBody(rb.body_);
    rb.body_ = nullptr;

    const uint32_t slot = rb.physicsSlot_;
    rb.physicsSlot_ = kNoSlot;
    if (slot + 1 != s.bodies.size()) {
        s.bodies[slot] = s.bodies.back();
        if (auto* moved = static_cast<Rigidbody2D*>(s.world.resolve(s.bodies[slot].id))) moved->physicsSlot_ = slot;
    }
    s.bodies.pop_back();
    s.world.watchTransform(rb.gameObject(), false);
    s.queueSubtree(rb.gameObject());
}

void Physics2D::bodyTypeChanged(Rigidbody2D& rb) {
    if (!rb.body_) return;
    rb.body_->SetType(toBox2d(rb.bodyType_));  // recomputes the mass from (no) fixtures
    giveUnitMass(*rb.body_);
    s_->queueSubtree(rb.gameObject());
}

}  // namespace engine
