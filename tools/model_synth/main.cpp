// model_synth: builds the game's low-poly models and writes them as glTF files. The
// same program always writes the same bytes.
//
//   model_synth [OUTPUT_DIR]     write every model (default: content/models under the
//                                current folder), then check what was written
//   model_synth --check DIR      check the .gltf files in DIR (an artist's export too)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/model_synth/catalogue.h"
#include "tools/model_synth/gltf_writer.h"
#include "tools/model_synth/model_rules.h"

namespace {

int Check(const std::filesystem::path& dir) {
    const auto problems = models::CheckModelFolder(dir);
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "model_synth: %zu problem(s) in %s\n", problems.size(), dir.string().c_str());
        return 1;
    }
    std::printf("%s: every model is fine\n", dir.string().c_str());
    return 0;
}

int Write(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::uintmax_t total = 0;
    for (const auto& file : models::Catalogue()) {
        const models::Model model = file.build();
        const auto path = dir / file.fileName;
        models::WriteGltfFile(path, model);
        const auto bytes = std::filesystem::file_size(path);
        total += bytes;
        std::printf("%-28s %5zu triangles %8ju bytes\n", file.fileName.c_str(), model.TriangleCount(),
                    static_cast<std::uintmax_t>(bytes));
    }
    std::printf("%zu files, %ju bytes\n", models::Catalogue().size(), total);
    return Check(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    const bool check = first == "--check";
    if (argc > 3 || (check && argc != 3) || (!check && argc > 2) || (!check && !first.empty() && first[0] == '-')) {
        std::fprintf(stderr, "usage: %s [OUTPUT_DIR] | --check DIR\n", argv[0]);
        return 2;
    }
    try {
        if (check) return Check(argv[2]);
        return Write(argc == 2 ? argv[1] : "content/models");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "model_synth: %s\n", e.what());
        return 1;
    }
}
