/*
 * Keeps each image of a document once by comparing saved bytes. Add turns a bitmap into a JPEG, or
 * copies a JPEG or metafile, then compares that candidate's SaveToBuffer bytes with the stored
 * images of the same kind. It returns the matching entry or appends the candidate. Bitmaps are
 * also cached by QImage::cacheKey, so adding the same pixels again skips compression. IndexOf
 * finds a stored position by identity or by bytes, and Jpeg and Metafile read the two lists by
 * position.
 */
#include "tpggraphictable.h"

namespace {

// When several are equal the last one wins.
int findEqual(const std::vector<std::shared_ptr<TPgGraphic>> &list, const QByteArray &stored)
{
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        if (list[size_t(i)]->SaveToBuffer() == stored)
            return i;
    }
    return -1;
}

} // namespace

std::shared_ptr<TPgGraphic> TPgGraphicTable::Add(const std::shared_ptr<TPgGraphic> &graphic)
{
    if (!graphic)
        return nullptr;
    const bool bitmap = graphic->Kind() == gkBitmap;
    if (bitmap) {
        // Looked up before compressing, so a bitmap added again returns its earlier stored JPEG
        // without another call to JpegFromBitmap.
        if (auto it = FFromBitmap.constFind(graphic->Image().cacheKey()); it != FFromBitmap.constEnd())
            return it.value();
    }
    std::shared_ptr<TPgGraphic> candidate;
    switch (graphic->Kind()) {
    case gkBitmap: candidate = TPgGraphic::JpegFromBitmap(graphic->Image(), PgDefaultJpegQuality, nullptr); break;
    case gkJpeg:
    // The stored entry is a new object built from the caller's graphic, not the caller's shared
    // pointer itself.
    case gkMetafile: candidate = std::make_shared<TPgGraphic>(*graphic); break;
    // Every other kind, such as an icon, is refused with null.
    default: return nullptr;
    }
    if (!candidate)
        return nullptr;
    // A bitmap's candidate is a JPEG by now, so it is compared against and stored in FJpegs.
    auto &list = candidate->Kind() == gkJpeg ? FJpegs : FMetafiles;
    const int existing = findEqual(list, candidate->SaveToBuffer());
    // An equal image already stored wins and the new candidate is dropped; the caller gets the
    // shared entry.
    if (existing >= 0)
        candidate = list[size_t(existing)];
    else
        list.push_back(candidate);
    if (bitmap)
        FFromBitmap.insert(graphic->Image().cacheKey(), candidate);
    return candidate;
}

int TPgGraphicTable::IndexOf(const TPgGraphic &graphic) const
{
    // The image an object holds usually is the stored one itself.
    const auto &own = graphic.Kind() == gkJpeg ? FJpegs : FMetafiles;
    for (int i = int(own.size()) - 1; i >= 0; --i) {
        // An entry that is the very object counts only when it is also the last entry with equal
        // bytes. The result therefore always agrees with the byte search below.
        if (own[size_t(i)].get() == &graphic && findEqual(own, graphic.SaveToBuffer()) == i)
            return i;
    }
    if (graphic.Kind() == gkJpeg)
        return findEqual(FJpegs, graphic.SaveToBuffer());
    if (graphic.Kind() == gkMetafile)
        return findEqual(FMetafiles, graphic.SaveToBuffer());
    return -1;
}

std::shared_ptr<TPgGraphic> TPgGraphicTable::Jpeg(int index) const
{
    // Any index outside the list, negative ones included, gives null rather than reading past the
    // vector.
    return index >= 0 && index < JpegCount() ? FJpegs[size_t(index)] : nullptr;
}

std::shared_ptr<TPgGraphic> TPgGraphicTable::Metafile(int index) const
{
    return index >= 0 && index < MetafileCount() ? FMetafiles[size_t(index)] : nullptr;
}
