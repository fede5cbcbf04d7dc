/*
 * Turns content fields into configured world components. Registration ties each type name to a
 * reader, which takes the component and its fields and applies them through setters. Most absent
 * fields fall back to the component's current value, so the defaults live in the classes and not
 * here. Values that depend on each other are checked together before being set, and a bad one
 * fails at the field's own location.
 */
#include "engine/world/world_content.h"

#include <memory>
#include <string>

#include "engine/clone/copyable_component_type.h"
#include "engine/content/content.h"
#include "engine/ui/sprite_cache.h"
#include "engine/ui/ui_fields.h"
#include "engine/world/blob_shadow.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/primitives.h"
#include "engine/world/world_settings.h"

namespace eng::world {
namespace {
using ui::ReadBetween;
using ui::ReadChoice;

// Unlike most fields, an absent one means true here, whatever the component's state was.
void ReadEnabled(Behaviour& behaviour, const FieldReader& f) { behaviour.SetEnabled(f.Optional<bool>("enabled", true)); }

void ReadCamera(Camera& camera, const FieldReader& f) {
    ReadEnabled(camera, f);
    camera.SetFieldOfView(ReadBetween(f, "fieldOfView", camera.FieldOfView(), 1, 179));
    const float nearPlane = f.Optional<float>("nearClipPlane", camera.NearClipPlane());
    // Written as a negated comparison so that NaN fails too; `nearPlane <= 0` would let it
    // through.
    if (!(nearPlane > 0)) f.LocationOf("nearClipPlane").Fail("must be above 0 (the eye cannot see at its own place)");
    const float farPlane = f.Optional<float>("farClipPlane", camera.FarClipPlane());
    // Compared with the near plane just read, so a file that only moves the near plane past the
    // existing far one is refused as well.
    if (!(farPlane > nearPlane)) {
        f.LocationOf("farClipPlane").Fail("must be further than nearClipPlane (" + std::to_string(nearPlane) + ")");
    }
    camera.SetClipPlanes(nearPlane, farPlane);
    camera.SetDepth(f.Optional<float>("depth", camera.Depth()));
    camera.SetClearFlags(ReadChoice(f, "clearFlags", camera.GetClearFlags(),
                                    {{"SolidColor", ClearFlags::SolidColor},
                                     {"Depth", ClearFlags::Depth},
                                     {"Nothing", ClearFlags::Nothing}}));
    camera.SetBackgroundColor(f.Optional<render::Color>("backgroundColor", camera.BackgroundColor()));
}

void ReadLight(Light& light, const FieldReader& f) {
    ReadEnabled(light, f);
    // Only the sun for now; the field is there so a file says which kind it means.
    ReadChoice(f, "type", 0, {{"Directional", 0}});
    light.SetColor(f.Optional<render::Color>("color", light.GetColor()));
    light.SetIntensity(ReadBetween(f, "intensity", light.Intensity(), 0, 8));
}

void ReadWorldSettings(WorldSettings& settings, const FieldReader& f) {
    ReadEnabled(settings, f);
    settings.SetAmbientColor(f.Optional<render::Color>("ambientColor", settings.AmbientColor()));
    settings.SetFog(f.Optional<bool>("fog", settings.Fog()));
    settings.SetFogColor(f.Optional<render::Color>("fogColor", settings.FogColor()));
    const float start = f.Optional<float>("fogStartDistance", settings.FogStart());
    const float end = f.Optional<float>("fogEndDistance", settings.FogEnd());
    // Equal distances fail too, so 20 and 20 is an error. Either end may be the component's
    // existing value when the file gives just the other.
    if (!(start < end)) f.LocationOf("fogEndDistance").Fail("must be further than fogStartDistance (" + std::to_string(start) + ")");
    settings.SetFogRange(start, end);
}

void ReadMeshRenderer(MeshRenderer& renderer, const FieldReader& f) {
    ReadEnabled(renderer, f);
    // Without this field the renderer keeps the mesh it has; `materials` below works the same way.
    if (f.Has("mesh")) {
        const auto name = f.Required<std::string>("mesh");
        auto mesh = primitives::ByName(name);
        // Relies on Fail not returning, since the next line dereferences `mesh`.
        if (!mesh) f.LocationOf("mesh").Fail("expected one of Cube, Plane, Sphere, found \"" + name + "\"");
        renderer.SetSharedMesh(*mesh);
    }
    renderer.SetGround(f.Optional<bool>("ground", renderer.IsGround()));
    if (f.Has("materials")) {
        MeshRenderer::MaterialList materials;
        // The list is completed before the renderer sees it, so an entry that throws leaves the
        // renderer's old materials in place. An empty array replaces them with none.
        for (const FieldReader& m : f.Objects("materials")) materials.push_back(ReadMaterial(m));
        renderer.SetSharedMaterials(std::move(materials));
    }
}

void ReadBlobShadow(BlobShadow& shadow, const FieldReader& f) {
    ReadEnabled(shadow, f);
    const float radius = f.Optional<float>("radius", shadow.Radius());
    // Zero, negative and NaN radii are all refused.
    if (!(radius > 0)) f.LocationOf("radius").Fail("must be above 0 (world units)");
    shadow.SetRadius(radius);
    shadow.SetOpacity(ReadBetween(f, "opacity", shadow.Opacity(), 0, 1));
    shadow.SetHeight(f.Optional<float>("height", shadow.Height()));
}
}  // namespace

std::shared_ptr<Material> ReadMaterial(const FieldReader& f) {
    // Every call makes a new material; two entries with the same name do not share one.
    auto material = std::make_shared<Material>(f.Required<std::string>("name"));
    material->SetColor(f.Optional<render::Color>("color", material->GetColor()));
    material->SetLit(f.Optional<bool>("lit", material->Lit()));
    const auto texture = f.Optional<std::string>("texture", "");
    if (!texture.empty()) {
        // The form of the name is checked first, with or without a content root; the file lookup
        // below happens only for a well-formed name.
        if (!Content::IsPlainName(texture)) {
            f.LocationOf("texture").Fail("'" + texture + "' is not a resource name: write a path under the content root "
                                         "without extension, like \"textures/ground\"");
        }
        // Only with a content root: code may build renderers before one is set.
        if (Content::HasRoot() && !ui::FindSpriteFile(texture)) {
            f.LocationOf("texture").Fail("no picture " + texture + ".png or " + texture + ".jpg under the content root");
        }
    }
    material->SetTexture(texture);
    // Stands after the last field read, so a misspelt optional field is an error and not silently
    // a default.
    f.RejectUnknownFields();
    return material;
}

void RegisterWorldComponentTypes() {
    // These strings are what content files write; renaming one breaks the files that use it.
    eng::RegisterCopyableComponentType<Camera>("Camera", ReadCamera);
    eng::RegisterCopyableComponentType<Light>("Light", ReadLight);
    eng::RegisterCopyableComponentType<WorldSettings>("WorldSettings", ReadWorldSettings);
    eng::RegisterCopyableComponentType<MeshRenderer>("MeshRenderer", ReadMeshRenderer);
    eng::RegisterCopyableComponentType<BlobShadow>("BlobShadow", ReadBlobShadow);
}

}  // namespace eng::world
