#pragma once
// What the topic data manager needs of its document: the kernel, the style
// presets, the two picture lists (backgrounds from 0, topic pictures from
// 10000) and how pictures are stored. The document object provides it; a
// stand-in does in tests.

class CKQStylePresetManager;
class CQKKernel;
class CVJImageList;

class IKQTopicDataDocument {
public:
    virtual ~IKQTopicDataDocument() = default;
    virtual CQKKernel* GetTopicKernel() = 0;
    virtual CKQStylePresetManager* GetTopicStylePresets() = 0;
    virtual CVJImageList* GetBackgroundPictures() = 0;
    virtual CVJImageList* GetTopicPictures() = 0;
    virtual bool IsOldPictureSaveFmt() const = 0;
};
