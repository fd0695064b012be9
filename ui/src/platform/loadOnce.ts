/** Something fetched on first use: its value once there, and the loading that brings it. */
export interface LoadOnce<T> {
  /** The value once a loading has succeeded, null before. */
  loaded(): T | null;
  /**
   * Starts the loading, or joins the one under way. A failed loading is forgotten, so that
   * the next call tries again (a network that came back, for instance).
   */
  start(): Promise<T>;
}

export function loadOnce<T>(load: () => Promise<T>): LoadOnce<T> {
  let value: { held: T } | null = null;
  let pending: Promise<T> | null = null;
  return {
    loaded: () => (value === null ? null : value.held),
    start() {
      pending ??= load().then(
        (held) => {
          value = { held };
          return held;
        },
        (error: unknown) => {
          pending = null;
          throw error;
        },
      );
      return pending;
    },
  };
}
