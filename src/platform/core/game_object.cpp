/*
 * Keeps the object tree and turns changes in it into activation hooks. Each attached object is
 * owned by one list, its parent's children_ or, for a root, its scene's roots_, while parent_ and
 * scene_ are plain back pointers. Moving an object means DetachFromOwner, then AttachTo. SetActive
 * and SetParent compare activeInHierarchy before and after, and call PropagateActivation only when
 * it changed. World transforms are not cached but worked out up the parent chain on each call.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/services/log.h"

namespace wexo::platform {

GameObject* GameObject::Create(std::string objectName, GameObject* parent) {
    Engine& engine = Engine::Get();
    std::unique_ptr<GameObject> obj(new GameObject(std::move(objectName)));
    GameObject* raw = obj.get();
    if (parent) {
        raw->AttachTo(parent, nullptr, std::move(obj));
    } else {
        Scene* scene = engine.scenes.GetActiveScene();
        // A root needs a scene to own it, so one is loaded when none is active.
        if (!scene) scene = engine.scenes.LoadPersistentScene("Untitled", [](Scene&) {});
        raw->AttachTo(nullptr, scene, std::move(obj));
    }
    return raw;
}

GameObject::~GameObject() {
    // Children and components go first, so their handles read as null before ours does.
    components_.clear();
    children_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Under an inactive parent both readings are false, so only the flag changes and no hook runs.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    if (was != now) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
    Engine& engine = Engine::Get();
    // Components may add or remove siblings while their hooks run: walk a snapshot.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        // A component destroyed by an earlier hook reads as null here and is skipped.
        auto* b = dynamic_cast<Behaviour*>(ref.get());
        if (!b) continue;
        if (nowActive) {
            engine.Activate(b);
        } else {
            engine.StopRoutinesOf(b);
            engine.CallOnDisable(b);
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : children_) kids.emplace_back(ch.get());
    // A child that is switched off itself was inactive before and stays so, which rules out its
    // whole subtree.
    for (auto& k : kids)
        if (k && k->activeSelf_) k->PropagateActivation(nowActive);
}

std::vector<GameObject*> GameObject::children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

// The returned pointer is the object's only owner until AttachTo; parent_ and scene_ still name
// the old place. The object must be in its owner's list.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    return self;
}

void GameObject::AttachTo(GameObject* newParent, Scene* sceneForRoot, std::unique_ptr<GameObject> self,
                          int index) {
    parent_ = newParent;
    scene_ = newParent ? nullptr : sceneForRoot;
    auto& list = newParent ? newParent->children_ : sceneForRoot->roots_;
    // A negative index, the default, or one past the end appends.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would leave the objects owning each other, cut off from any scene.
    if (newParent == this || (newParent && newParent->IsChildOf(this))) {
        LogError("SetParent: an object cannot become a child of itself or of its own child");
        return;
    }
    // World values and the scene are read through the old parent, so this must come before the
    // detach.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    bool was = activeInHierarchy();
    Scene* ownScene = scene();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    AttachTo(newParent, newParent ? nullptr : ownScene, std::move(self));
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = newParent ? newParent->lossyScale() : Vec2{1, 1};
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 cannot be divided and takes the world value.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    }
    bool now = activeInHierarchy();
    // Runs after the move, so hooks see the new parent.
    if (was != now) PropagateActivation(now);
}

int GameObject::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never negative. SetAsLastSibling
    // relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    // The index counts positions after the removal: moving A to 2 in A B C D gives B C A D.
    list.insert(list.begin() + index, std::move(self));
}

// Takes the first live match at each level and does not go back to try a sibling of the same name.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* g = this;
    while (!path.empty() && g) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : g->children_)
            if (c->name == part && !c->destroyRequested_) {
                next = c.get();
                break;
            }
        g = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null, not the object itself.
    return const_cast<GameObject*>(g == this ? nullptr : g);
}

GameObject* GameObject::FindDeep(std::string_view childName, bool includeInactive) const {
    for (auto& c : children_) {
        // Skipping a child skips its descendants too.
        if (c->destroyRequested_ || (!includeInactive && !c->activeSelf_)) continue;
        if (c->name == childName) return c.get();
        if (auto* found = c->FindDeep(childName, includeInactive)) return found;
    }
    return nullptr;
}

// Scales, rotates, then moves, level by level up to the root. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 p = Rotate(Vec2::Scale(local, localScale), localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down, with the steps reversed. An axis with scale 0 has no
// inverse and gives 0.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec2 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Angles are summed without wrapping, so 270 under 180 reads 450.
float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void GameObject::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// Multiplies axis by axis and ignores rotation.
Vec2 GameObject::lossyScale() const {
    return parent_ ? Vec2::Scale(parent_->lossyScale(), localScale) : localScale;
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    // Registered last, so the engine gets a component that already has its object and its place in
    // the list.
    Engine::Get().RegisterComponent(raw);
}

}  // namespace wexo::platform
