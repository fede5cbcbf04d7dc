#pragma once
// A loaded scene: a name, a build index and its root objects.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

// Owns its root objects. Made and unloaded through the Engine.
class Scene {
public:
    // Out of line, like the destructor: both need the complete SceneObject.
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Position in the content's scene list; -1 for scenes made in code.
    int BuildIndex() const { return _buildIndex; }
    // False once it is being unloaded.
    bool IsLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }

private:
    friend class SceneObject;
    friend class Engine;
    std::string _name;
    int _buildIndex;
    bool _loaded = true;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace eng
