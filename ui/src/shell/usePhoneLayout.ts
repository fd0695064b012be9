import { useEffect, useState } from 'preact/hooks';
import { isKeyboardOpen, isPhoneLayout, KEYBOARD_CLASS, PHONE_CLASS } from './phoneLayout';

function currentShape() {
  return {
    width: window.innerWidth,
    height: window.innerHeight,
    coarsePointer: window.matchMedia?.('(pointer: coarse)').matches ?? false,
  };
}

/** The phone flag, kept on the root element as a class, re-evaluated on resize and rotation. */
export function usePhoneLayout(): boolean {
  const [phone, setPhone] = useState(() => isPhoneLayout(currentShape()));
  useEffect(() => {
    const update = () => setPhone(isPhoneLayout(currentShape()));
    window.addEventListener('resize', update);
    window.addEventListener('orientationchange', update);
    return () => {
      window.removeEventListener('resize', update);
      window.removeEventListener('orientationchange', update);
    };
  }, []);
  useEffect(() => {
    document.documentElement.classList.toggle(PHONE_CLASS, phone);
  }, [phone]);
  return phone;
}

/** The virtual-keyboard flag on narrow windows, kept on the root element as a class. */
export function useKeyboardOpen(): boolean {
  const [open, setOpen] = useState(false);
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const check = () => {
      const viewport = window.visualViewport?.height ?? window.innerHeight;
      setOpen(
        isKeyboardOpen(window.innerWidth, window.innerHeight, viewport, document.activeElement),
      );
    };
    const later = () => {
      clearTimeout(timer);
      timer = setTimeout(check, 40);
    };
    window.visualViewport?.addEventListener('resize', check);
    window.addEventListener('resize', check);
    document.addEventListener('focusin', check);
    document.addEventListener('focusout', later);
    return () => {
      clearTimeout(timer);
      window.visualViewport?.removeEventListener('resize', check);
      window.removeEventListener('resize', check);
      document.removeEventListener('focusin', check);
      document.removeEventListener('focusout', later);
    };
  }, []);
  useEffect(() => {
    document.documentElement.classList.toggle(KEYBOARD_CLASS, open);
  }, [open]);
  return open;
}
