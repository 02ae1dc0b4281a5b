#pragma once
// Object templates by resource path ("Prefabs/o"): each builds a fresh object tree on demand.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class SceneObject;

class Templates {
public:
    // Builds the object tree (not yet woken) and returns its root.
    using Builder = std::function<SceneObject&(Scene&)>;

    void add(std::string path, Builder builder) { builders_.insert_or_assign(std::move(path), std::move(builder)); }
    bool has(std::string_view path) const { return builders_.find(path) != builders_.end(); }
    // A new, woken object made from the template, or nullptr when there is no such template.
    SceneObject* instantiate(Scene& scene, std::string_view path) const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
