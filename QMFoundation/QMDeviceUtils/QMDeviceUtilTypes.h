#pragma once

namespace QMFramework {

// Which directory GetDirectory answers.
enum eQMDeviceUtilDirType {
    eQMDeviceUtilDirCache = 0,
    eQMDeviceUtilDirDocument = 1,
    eQMDeviceUtilDirExternal = 2,
};

// The kind of external directory (type 2); 0 asks for none.
enum eQMDeviceUtilExternalDirType {
    eQMDeviceUtilExternalNone = 0,
    eQMDeviceUtilExternalMusic = 1,
    eQMDeviceUtilExternalPictures = 2,
    eQMDeviceUtilExternalMovies = 3,
    eQMDeviceUtilExternalDownloads = 4,
    eQMDeviceUtilExternalDocuments = 5,
};

// What GetNetworkStatus answers.
enum eQMNetworkStatus {
    eQMNetworkNone = 0,
    eQMNetworkWifi = 1,
    eQMNetworkMobile = 2,
};

}  // namespace QMFramework
