#pragma once

// Banner and full-screen ads, shown by the host application.
class AdmobHelper {
public:
    AdmobHelper() = delete;

    static void showAd();
    static void hideAd();
    static void requestInterstitialAd();
    static void showInterstitialAd();
};
