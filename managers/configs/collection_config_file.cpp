/*
 * Turns the collection file into a list of pages, checking while it reads. Field names of an
 * object are checked before its values, and the first mistake throws, so the caller gets the full
 * list or nothing. One flag runs across all pages, because the exemption for weight 0 belongs to
 * the first skin of the whole file.
 */
#include "engine/content/json_file.h"
#include "managers/configs/config_files.h"
#include "managers/configs/field_checks.h"

namespace Nimbrel::HyperCasualTemplate::Configs {

std::vector<CollectionConfig> LoadCollectionPages(const std::filesystem::path& file) {
    const nlohmann::json json = eng::ReadJsonFile(file);
    const eng::FieldReader r(json, file.string());
    RejectUnknownFieldsFirst(r, {"pages"});
    std::vector<CollectionConfig> pages;
    bool firstSkin = true;  // skin id 0, unlocked for every player from the start
    for (const eng::FieldReader& pageReader : r.Objects("pages")) {
        RejectUnknownFieldsFirst(pageReader, {"skinItemConfigs", "skinPrices"});
        CollectionConfig page;
        for (const eng::FieldReader& skin : pageReader.Objects("skinItemConfigs")) {
            RejectUnknownFieldsFirst(skin, {"preview", "weight"});
            SkinItemConfig item;
            item.preview = skin.Required<std::string>("preview");
            if (item.preview.empty()) skin.LocationOf("preview").Fail("must name the skin's picture");
            // A skin that leaves its weight out reads as 0, which the next check accepts for the
            // very first skin alone; -1 already fails here.
            item.weight = OptionalAtLeast(skin, "weight", 0, 0, "a relative chance");
            if (item.weight == 0 && !firstSkin) {
                // A locked skin of weight 0 is never drawn, so no purchase could ever unlock it.
                skin.LocationOf("weight").Fail("must be above 0: a skin of weight 0 can never be bought (only the "
                                               "first skin, which every player owns, may weigh 0)");
            }
            // Stays false from here on, also for later pages: the first skin of page two needs a
            // weight of 1 or more.
            firstSkin = false;
            page.skinItemConfigs.push_back(std::move(item));
        }
        RequireNotEmpty(pageReader, "skinItemConfigs", page.skinItemConfigs, "a page shows and sells its skins");
        // A missing list reads as empty, so both mistakes get the same message. A price of 0
        // passes.
        page.skinPrices = pageReader.Optional<std::vector<std::int32_t>>("skinPrices", {});
        RequireNotEmpty(pageReader, "skinPrices", page.skinPrices, "the last price holds once the list is used up");
        RequireEach(pageReader, "skinPrices", page.skinPrices, 0, "a price");
        pages.push_back(std::move(page));
    }
    RequireNotEmpty(r, "pages", pages, "the collection needs at least one page of skins");
    return pages;
}

}  // namespace Nimbrel::HyperCasualTemplate::Configs
