import { useEffect, useRef } from 'preact/hooks';
import { nowMs } from '../platform/clock';
import {
  backgroundDue,
  inactivityDue,
  INACTIVITY_CHECK_MS,
  REASON_BACKGROUND,
  REASON_INACTIVITY,
} from './session';

/**
 * While `active` (an account is current and unlocked): key and pointer presses count as
 * activity, a check every 15 s locks after 15 minutes without any, and a return from
 * 15 minutes or more in the background locks too. Nothing listens while locked.
 */
export function useAutoLock(active: boolean, lock: (reason: string) => void): void {
  const lockRef = useRef(lock);
  lockRef.current = lock;

  useEffect(() => {
    if (!active) return;
    let lastActivity = nowMs();
    let hiddenSince: number | null = null;
    const onActivity = () => {
      lastActivity = nowMs();
    };
    const onVisibility = () => {
      if (document.visibilityState === 'hidden') {
        hiddenSince = nowMs();
      } else if (backgroundDue(hiddenSince, nowMs())) {
        lockRef.current(REASON_BACKGROUND);
      } else {
        hiddenSince = null;
      }
    };
    const timer = setInterval(() => {
      if (inactivityDue(lastActivity, nowMs())) lockRef.current(REASON_INACTIVITY);
    }, INACTIVITY_CHECK_MS);
    window.addEventListener('pointerdown', onActivity);
    window.addEventListener('keydown', onActivity);
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      clearInterval(timer);
      window.removeEventListener('pointerdown', onActivity);
      window.removeEventListener('keydown', onActivity);
      document.removeEventListener('visibilitychange', onVisibility);
    };
  }, [active]);
}
