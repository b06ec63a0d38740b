/*
 * Checks that pictures and materials load from files once and are then shared, and that scene
 * fields can name them. The fixture writes a small picture and a material file to a temporary
 * folder; paths are resolved through ContentPaths before the ResourceCache is asked. CacheReader
 * stands in for a scene read and keeps two lists apart: failures for values of the wrong kind,
 * warnings for files that are not found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stb_image_write.h>
#include <unistd.h>

#include "core/log.h"
#include "core/render/resource_cache.h"
#include "core/render/resource_fields.h"
#include "core/registry.h"

namespace he {
namespace {

namespace fs = std::filesystem;

// Reads field values the way a scene read does, with a cache of its own,
// finding paths from `folder` as a scene file written there would.
class CacheReader : public FieldReader {
public:
    // The cache is borrowed and must outlive the reader. It may be null, which stands for a reader
    // without resources.
    CacheReader(ResourceCache* cache, std::string folder = {}) : cache_(cache), paths_(folder, folder), folder_(folder) {}
    void fail(const std::string& message) override { failures.push_back(message); }
    int layer_index(const std::string&) const override { return -1; }
    void resolve_later(const std::string&, Binder) override {}
    ResourceCache* resources() override { return cache_; }
    std::optional<std::string> find_file(const std::string& written, const std::string&) override {
        Result<std::string> file = paths_.find(written, folder_);
        // A path that leads nowhere becomes a warning and an empty result, so the read can go on
        // without the file.
        if (!file) {
            warnings.push_back(file.error());
            return std::nullopt;
        }
        return file.take();
    }
    void warn(const std::string& message, const std::string&) override { warnings.push_back(message); }
    std::vector<std::string> failures;
    std::vector<std::string> warnings;

private:
    ResourceCache* cache_;
    ContentPaths paths_;
    std::string folder_;
};

class Resources : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process reuse the path, so the destructor has to clear it.
    Resources() : dir(fs::temp_directory_path() / ("he_resources_" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "mats");
        log.set_echo(false);
        // 2 x 2 picture, top row red then green, bottom row blue then white, as files store it.
        const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
        // The last argument is the bytes per row: 2 pixels of 4 bytes.
        EXPECT_NE(stbi_write_png((dir / "mats" / "face.png").c_str(), 2, 2, 4, rgba, 8), 0);
        std::ofstream((dir / "mats" / "face.json")) << R"({
            // pictures are found beside the material file
            "name": "FaceMat", "color": [0.5, 0.5, 0.5], "textures": { "_MainTex": "face.png", "_MixTex": "nothere.png" }
        })";
    }
    ~Resources() override { fs::remove_all(dir); }

    // The picture or material file a path names from the fixture's folder.
    std::string file(const std::string& written) const {
        // When nothing is found the written path is passed on unchanged, so the cache itself gets
        // to deal with the missing file.
        Result<std::string> found = ContentPaths(dir.string(), dir.string()).find(written, dir.string());
        return found ? *found : written;
    }
    std::shared_ptr<Texture2D> texture(ResourceCache& cache, const std::string& written) {
        return cache.texture(file(written)).take();
    }
    std::shared_ptr<Material> material(ResourceCache& cache, const std::string& written) {
        return cache.material(file(written)).take();
    }

    fs::path dir;
    Log log;
};

TEST_F(Resources, PictureIsReadWithRowZeroAtTheBottomAndItsLevelsBuilt) {
    ResourceCache cache(log, ContentPaths(dir.string(), dir.string()));
    auto t = texture(cache, "mats/face.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->format(), TextureFormat::RGBA8);
    // Files store the top row first, so loading flips the rows: the blue pixel, first of the
    // file's second row, lands at (0, 0).
    EXPECT_EQ(t->pixel(0, 0), (Color8{0, 0, 255, 255}));      // bottom left
    EXPECT_EQ(t->pixel(1, 0), (Color8{255, 255, 255, 128}));  // bottom right
    EXPECT_EQ(t->pixel(0, 1), (Color8{255, 0, 0, 255}));      // top left
    ASSERT_EQ(t->levels().size(), 2u);
    // Level 1 is the average of all four pixels: each colour is 510 / 4 = 127.5, rounded to 128,
    // and alpha is (3 * 255 + 128) / 4 = 223.25, cut to 223.
    EXPECT_EQ(t->levels()[1].pixels[0], (Color8{128, 128, 128, 223}));
    EXPECT_EQ(texture(cache, "mats/../mats/face.png"), t);  // one file, one texture
}

TEST_F(Resources, MaterialFileGivesColourAndPicturesAndAMissingPictureOnlyWarns) {
    ResourceCache cache(log, ContentPaths(dir.string(), dir.string()));
    auto m = material(cache, "mats/face.json");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name(), "FaceMat");
    // The file gives three colour parts; alpha is filled in as 1.
    EXPECT_EQ(m->color(), (ColorF{0.5f, 0.5f, 0.5f, 1.0f}));
    ASSERT_NE(m->texture("_MainTex"), nullptr);
    // The material's picture and a direct request meet in the same cache entry, although the
    // material file names it relative to its own folder.
    EXPECT_EQ(m->texture("_MainTex"), texture(cache, "mats/face.png"));
    EXPECT_EQ(m->texture("_MixTex"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "nothere.png"));
    // The second request returns the same object and not a fresh read of the file.
    EXPECT_EQ(material(cache, "mats/face.json"), m);
    EXPECT_EQ(material(cache, "missing.json"), nullptr);
}

TEST_F(Resources, FieldsReadPathsObjectsAndNullAndRefuseOtherValues) {
    ResourceCache cache(log, ContentPaths(dir.string(), dir.string()));
    CacheReader reader(&cache, dir.string());
    const FieldCodec& tex_codec = codec_for<std::shared_ptr<Texture2D>>();
    const FieldCodec& mat_codec = codec_for<std::shared_ptr<Material>>();

    std::shared_ptr<Texture2D> tex;
    tex_codec.read("mats/face.png", &tex, reader);
    ASSERT_NE(tex, nullptr);
    // A texture is written back as its name, so a saved field is a string again.
    EXPECT_EQ(tex_codec.write(&tex), tex->name());
    tex_codec.read(nullptr, &tex, reader);
    EXPECT_EQ(tex, nullptr);

    std::shared_ptr<Material> mat;
    // A material can also be given in place as an object. Its picture path is found from the
    // reader's folder, not from a material file.
    mat_codec.read(nlohmann::json::parse(R"({"color": [1, 0, 0, 1], "textures": {"_MainTex": "mats/face.png"}})"), &mat,
                   reader);
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->color(), (ColorF{1, 0, 0, 1}));
    EXPECT_EQ(mat->texture("_MainTex"), texture(cache, "mats/face.png"));
    // Writing keeps the form that was read: a material given in place comes out as an object, one
    // from a file as its source path.
    EXPECT_EQ(mat_codec.write(&mat)["textures"]["_MainTex"], texture(cache, "mats/face.png")->name());
    mat_codec.read("mats/face.json", &mat, reader);
    EXPECT_EQ(mat_codec.write(&mat), mat->source());
    // Checked before the bad values below, so that paths, null and objects are shown to pass
    // without a complaint.
    EXPECT_TRUE(reader.failures.empty());
    EXPECT_TRUE(reader.warnings.empty());

    // A number and a boolean are no form of a resource, and each adds one failure.
    mat_codec.read(3, &mat, reader);
    tex_codec.read(true, &tex, reader);
    EXPECT_EQ(reader.failures.size(), 2u);
    // Without a cache even a good path cannot be loaded, and this is reported as a failure.
    CacheReader no_files(nullptr);
    tex_codec.read("mats/face.png", &tex, no_files);
    EXPECT_EQ(no_files.failures.size(), 1u);
}

}  // namespace
}  // namespace he
