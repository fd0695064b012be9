/** Browser-storage keys of the update schedule, per device. */
export const LAST_CHECK_KEY = 'orvane-last-update-check-ms';
export const ANCHOR_KEY = 'orvane-update-anchor-init-ms';
export const LAST_SEEN_VERSION_KEY = 'orvane-last-seen-app-version';
export const WELCOME_VERSION_KEY = 'orvane-post-update-welcome-version';
